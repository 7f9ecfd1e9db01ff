#!/usr/bin/env python3
"""Writes the sample-data scripts resources/sql/sample_master.sql and sample_process.sql.

The sample is a small general hospital in Kota Semarang (Jawa Tengah): positions and employees,
the region, work-unit, owner, SKPD and purchase-year codes, more goods classification codes for
equipment, a few hundred assets over the five registers and some maintenance of them; the process sample adds regulations,
agreements and letters. The output is fixed (seeded random numbers), so running this again gives
the same files. Run from the repository root: scripts/gen-sample-data.py
"""
import random
import os
import datetime

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.environ.get("INV_SAMPLE_OUT", os.path.join(ROOT, "resources", "sql"))
LAST_YEAR = 2026  # purchase years 2010 .. this year are always present (later ones by the server clock)


def q(value):
    if value is None:
        return "NULL"
    if isinstance(value, (int, float)):
        return str(value)
    return "'" + str(value).replace("'", "''") + "'"


def insert(table, columns, rows, chunk=50, tail=""):
    out = []
    for i in range(0, len(rows), chunk):
        part = rows[i:i + chunk]
        values = ",\n".join("(" + ",".join(q(v) for v in r) + ")" for r in part)
        out.append("INSERT INTO `%s` (%s) VALUES\n%s%s;" % (table, ",".join("`%s`" % c for c in columns), values, tail))
    return out


def upsert(table, columns, rows):
    return insert(table, columns, rows, tail="\nON DUPLICATE KEY UPDATE `nama` = VALUES(`nama`)")


rnd = random.Random(20240417)

# ---------------------------------------------------------------------------------------------
# Positions and employees
JABATAN = [
    "Direktur", "Wakil Direktur Pelayanan", "Wakil Direktur Umum dan Keuangan",
    "Kepala Bidang Pelayanan Medis", "Kepala Bidang Keperawatan", "Kepala Bidang Penunjang Medis",
    "Kepala Bagian Umum", "Kepala Bagian Keuangan", "Kepala Sub Bagian Kepegawaian",
    "Kepala Instalasi Gawat Darurat", "Kepala Instalasi Farmasi", "Kepala Instalasi Laboratorium",
    "Kepala Instalasi Radiologi", "Kepala Ruang Rawat Inap", "Dokter Spesialis Penyakit Dalam",
    "Dokter Spesialis Anak", "Dokter Spesialis Bedah", "Dokter Spesialis Kebidanan dan Kandungan",
    "Dokter Umum", "Dokter Gigi", "Perawat", "Bidan", "Apoteker", "Analis Kesehatan",
    "Radiografer", "Ahli Gizi", "Staf Administrasi", "Pengurus Barang", "Teknisi IPSRS",
    "Pengemudi", "Petugas Keamanan",
]

# (name, sex, position number (1-based))
KARYAWAN = [
    ("dr. Bambang Setiawan, M.Kes", "L", 1), ("dr. Retno Wulandari, Sp.PD", "P", 2),
    ("Drs. Agus Prasetyo, M.M.", "L", 3), ("dr. Hendra Gunawan", "L", 4),
    ("Sri Mulyani, S.Kep., Ners", "P", 5), ("dr. Dewi Kartika Sari, Sp.PK", "P", 6),
    ("Eko Purnomo, S.E.", "L", 7), ("Siti Aminah, S.E., Ak.", "P", 8),
    ("Rina Kusumawati, S.Psi.", "P", 9), ("dr. Fajar Nugroho", "L", 10),
    ("Lestari Handayani, S.Farm., Apt.", "P", 11), ("Yudi Hartanto, A.Md.AK", "L", 12),
    ("Wahyu Widodo, A.Md.Rad", "L", 13), ("Endang Susilowati, S.Kep.", "P", 14),
    ("dr. Andreas Wibisono, Sp.PD", "L", 15), ("dr. Maria Ulfa, Sp.A", "P", 16),
    ("dr. Hadi Santoso, Sp.B", "L", 17), ("dr. Nur Aini, Sp.OG", "P", 18),
    ("dr. Teguh Pambudi", "L", 19), ("dr. Anisa Rahmawati", "P", 19),
    ("drg. Putri Ayu Lestari", "P", 20), ("Dwi Astuti, A.Md.Kep.", "P", 21),
    ("Joko Susanto, A.Md.Kep.", "L", 21), ("Rini Puspitasari, S.Kep., Ners", "P", 21),
    ("Slamet Riyadi, A.Md.Kep.", "L", 21), ("Fitri Yuliani, A.Md.Keb.", "P", 22),
    ("Nurul Hidayah, A.Md.Keb.", "P", 22), ("Ratna Dewi, S.Farm., Apt.", "P", 23),
    ("Imam Syafii, A.Md.AK", "L", 24), ("Budi Raharjo, A.Md.Rad", "L", 25),
    ("Yuni Kurniasih, S.Gz.", "P", 26), ("Ahmad Fauzi", "L", 27), ("Wulan Sari", "P", 27),
    ("Sugeng Haryanto", "L", 28), ("Tri Wibowo, S.T.", "L", 29), ("Mulyono", "L", 30),
    ("Suparman", "L", 30), ("Heru Setiadi", "L", 31), ("Darmaji", "L", 31),
    ("Indah Permatasari, A.Md.", "P", 27),
]
TEMPAT = ["Semarang", "Kendal", "Demak", "Ungaran", "Salatiga", "Surakarta", "Pati", "Kudus",
          "Magelang", "Pekalongan", "Yogyakarta", "Grobogan"]
JALAN = ["Jl. Pandanaran", "Jl. Pemuda", "Jl. Gajahmada", "Jl. Veteran", "Jl. Majapahit",
         "Jl. Dr. Cipto", "Jl. Setiabudi", "Jl. Kedungmundu Raya", "Jl. Fatmawati", "Jl. Pedurungan",
         "Jl. Ngesrep Timur", "Jl. Tlogosari Raya", "Jl. Sriwijaya", "Jl. Imam Bonjol"]


def company(employees):
    """The hospital's profile and logo in `setting`, as the program settings dialog stores them: one
    line per item, its name, the DEL character and the value; the logo as JPEG bytes."""
    def nip(name):
        return next(r[1] for r in employees if r[3] == name)
    items = [
        ("Nama", "Rumah Sakit Umum Daerah Kota Semarang"),
        ("Alamat", "Jl. Fatmawati No. 1, Pedurungan, Semarang 50191"),
        ("Telp", "(024) 6711500"),
        ("Fax", "(024) 6711501"),
        ("Pimpinan", "dr. Bambang Setiawan, M.Kes"),
        ("Direktur", "dr. Bambang Setiawan, M.Kes"),
        ("Lokasi", "Semarang"),
        ("IdDirektur", nip("dr. Bambang Setiawan, M.Kes")),
        ("Email", "rsud@semarangkota.go.id"),
        ("Jabatan", "Direktur"),
        ("NIK", nip("dr. Bambang Setiawan, M.Kes")),
        ("KepalaSKPD", "Drs. Agus Prasetyo, M.M."),
        ("NIPSKPD", nip("Drs. Agus Prasetyo, M.M.")),
        ("PengurusBarang", "Sugeng Haryanto"),
        ("NIPPengurusBarang", nip("Sugeng Haryanto")),
    ]
    text = "".join("%s\x7f%s\r\n" % item for item in items)
    with open(os.path.join(ROOT, "scripts", "sample-logo.jpg"), "rb") as f:
        logo = f.read().hex().upper()
    return ["DELETE FROM `setting` WHERE `nama` IN ('company', 'logo');",
            "INSERT INTO `setting` (`nama`, `nilai`) VALUES\n(%s,\n X'%s'),\n('logo', X'%s');"
            % (q("company"), text.encode("utf-8").hex().upper(), logo), ""]


def master():
    lines = ["-- Sample master data: a general hospital in Kota Semarang, Jawa Tengah.",
             "-- Generated by scripts/gen-sample-data.py; edit the generator, not this file.",
             "SET FOREIGN_KEY_CHECKS=0;", ""]
    lines += ["DELETE FROM `jabatan`;"]
    lines += insert("jabatan", ["id", "nama"], [(i + 1, n) for i, n in enumerate(JABATAN)])
    lines += ["DELETE FROM `karyawan`;"]
    rows = []
    for i, (nama, sex, jab) in enumerate(KARYAWAN):
        born = datetime.date(1962 + rnd.randrange(0, 36), rnd.randrange(1, 13), rnd.randrange(1, 29))
        start = max(born.year + 23, 2000) + rnd.randrange(0, 8)
        nip = "%s%04d%02d%d%03d" % (born.strftime("%Y%m%d"), min(start, 2024), rnd.randrange(1, 13),
                                     1 if sex == "L" else 2, i + 1)
        ktp = "3374%02d%s%04d" % (rnd.randrange(1, 17), (born.day + (40 if sex == "P" else 0)).__str__().zfill(2)
                                  + born.strftime("%m%y"), i + 1)
        rows.append((i + 1, nip, ktp, nama, "Laki-laki" if sex == "L" else "Perempuan",
                     "%s No. %d, Semarang" % (rnd.choice(JALAN), rnd.randrange(1, 180)),
                     "08%d%08d" % (rnd.choice([12, 13, 52, 56, 77, 81, 95]), rnd.randrange(10**7, 10**8)),
                     jab, rnd.choice(TEMPAT), born.isoformat(), rnd.choice(["A", "B", "AB", "O", "O"])))
    lines += insert("karyawan", ["idkaryawan", "nik", "noktp", "nama", "jnskelamin", "alamat", "notelp",
                                 "idjabatan", "tptlahir", "tgllahir", "goldarah"], rows)
    lines.append("")
    lines += company(rows)

    # The records of the assets' life name the assets by id: they go with the assets.
    for t in ["inv_pemeliharaan", "inv_kondisi", "inv_penghapusan", "inv_mutasidetail", "inv_mutasi"]:
        lines.append("DELETE FROM `%s`;" % t)
    # The registers go first: they hold the codes below.
    for t in ["inv_peralatanmesin", "inv_tanah", "inv_medisnonmedis", "inv_ruang", "inv_konstruksipengerjaan"]:
        lines.append("DELETE FROM `%s`;" % t)
        lines.append("ALTER TABLE `%s` AUTO_INCREMENT = 1;" % t)
    lines.append("")

    lines += ["DELETE FROM `inv_skpd`;"]
    lines += insert("inv_skpd", ["kode", "nama"], SKPD)
    lines += ["DELETE FROM `inv_pemilikbarang`;"]
    lines += insert("inv_pemilikbarang", ["kode", "nama"], PEMILIK)
    lines += ["DELETE FROM `inv_bidangunit`;", "DELETE FROM `inv_bidangwilayah`;"]
    lines += insert("inv_bidangwilayah", ["kode", "nama"], [(k, n) for k, n, _ in WILAYAH])
    lines += insert("inv_bidangunit", ["kodebidang", "kode", "nama"],
                    [(k, "%02d" % (j + 1), u) for k, _, units in WILAYAH for j, u in enumerate(units)])
    lines += ["DELETE FROM `inv_subsatuankerja`;", "DELETE FROM `inv_satuankerja`;"]
    lines += insert("inv_satuankerja", ["kode", "nama"], [(k, n) for k, n, _ in SATKER])
    lines += insert("inv_subsatuankerja", ["kodesatuankerja", "kode", "nama"],
                    [(k, "%02d" % (j + 1), s) for k, _, subs in SATKER for j, s in enumerate(subs)])
    lines += ["DELETE FROM `inv_tahunbarang`;",
              "-- Purchase years 2010 up to this year (at least %d): code = last two digits." % LAST_YEAR,
              "INSERT INTO `inv_tahunbarang` (`kode`,`nama`)",
              "SELECT RIGHT(y, 2), CAST(y AS CHAR) FROM (SELECT 2010 + t.d * 10 + u.d AS y FROM",
              "  (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4",
              "   UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8) t,",
              "  (SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4",
              "   UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) u) years",
              "WHERE y <= GREATEST(%d, YEAR(CURDATE())) ORDER BY y;" % LAST_YEAR]
    lines.append("")
    # Classification codes for equipment, buildings and installations; the seeded land codes stay.
    lines += upsert("inv_kelompokbarang", ["kode", "nama"], [(k, n) for k, n, _ in KELOMPOK])
    lines += upsert("inv_subkelompokbarang", ["kodekelompok", "kode", "nama"],
                    [(k, s, sn) for k, _, subs in KELOMPOK for s, sn, _ in subs])
    lines += upsert("inv_subsubkelompokbarang", ["kodekelompok", "kodesubkelompok", "kode", "nama"],
                    [(k, s, "%03d" % (j + 1), item[0]) for k, _, subs in KELOMPOK for s, _, items in subs
                     for j, item in enumerate(items)])
    lines.append("")
    regs = registers()
    for table, columns, rows in regs:
        lines += insert(table, columns, rows)
        lines.append("")
    lines += insert("inv_pemeliharaan", ["register", "idbarang", "tanggal", "jenis", "pelaksana", "biaya", "keterangan"],
                    maintenance(regs))
    lines.append("")
    lines += insert("inv_kondisi", ["register", "idbarang", "tanggal", "kondisi", "kondisilama", "keterangan"],
                    conditions(regs))
    lines.append("")
    lines.append("SET FOREIGN_KEY_CHECKS=1;")
    return "\n".join(lines) + "\n"


SKPD = [("1.02.01", "Dinas Kesehatan Kota Semarang"), ("1.02.02", "RSUD Kalvenor Kota Semarang"),
        ("1.02.03", "UPTD Laboratorium Kesehatan"), ("1.02.04", "UPTD Gudang Farmasi")]
PEMILIK = [("11", "Pemerintah Pusat"), ("12", "Pemerintah Provinsi"), ("13", "Pemerintah Kabupaten/Kota"),
           ("14", "BLUD Rumah Sakit"), ("15", "Hibah Pihak Ketiga")]
WILAYAH = [
    ("01", "Pelayanan Medis", ["Instalasi Gawat Darurat", "Instalasi Rawat Jalan", "Instalasi Rawat Inap",
                               "Instalasi Bedah Sentral", "Intensive Care Unit", "Kamar Bersalin"]),
    ("02", "Penunjang Medis", ["Instalasi Laboratorium", "Instalasi Radiologi", "Instalasi Farmasi",
                               "Instalasi Gizi", "Rehabilitasi Medik"]),
    ("03", "Keperawatan", ["Ruang Mawar", "Ruang Melati", "Ruang Anggrek", "Ruang Dahlia", "Ruang Perinatologi"]),
    ("04", "Administrasi dan Keuangan", ["Keuangan", "Kepegawaian", "Rekam Medis", "Tata Usaha"]),
    ("05", "Umum dan Rumah Tangga", ["Rumah Tangga", "IPSRS", "Laundry", "Keamanan dan Transportasi"]),
]
SATKER = [
    ("01", "Direksi", ["Direktur", "Wakil Direktur Pelayanan", "Wakil Direktur Umum dan Keuangan"]),
    ("02", "Bidang Pelayanan Medis", ["Seksi Pelayanan Rawat Jalan", "Seksi Pelayanan Rawat Inap"]),
    ("03", "Bidang Keperawatan", ["Seksi Asuhan Keperawatan", "Seksi Etika dan Mutu Keperawatan"]),
    ("04", "Bidang Penunjang Medis", ["Seksi Penunjang Diagnostik", "Seksi Penunjang Non Diagnostik"]),
    ("05", "Bagian Umum", ["Sub Bagian Rumah Tangga", "Sub Bagian Kepegawaian", "Sub Bagian Perlengkapan"]),
    ("06", "Bagian Keuangan", ["Sub Bagian Anggaran", "Sub Bagian Akuntansi"]),
]

# Kelompok codes 01-03 are the seeded land groups; the sample adds 04-16.
# Items: (name, price range in millions of rupiah, depreciation % per year, make(s), material)
KELOMPOK = [
    ("01", "Kelompok Tanah Persil", [
        ("04", "Tanah untuk Bangunan Tempat Kerja ", [
            ("Tanah Bangunan Rumah Sakit", (0, 0), 0, [], ""), ("Tanah Bangunan Poliklinik", (0, 0), 0, [], ""),
            ("Tanah Bangunan Kantor", (0, 0), 0, [], ""), ("Tanah Lapangan Parkir", (0, 0), 0, [], "")]),
    ]),
    ("04", "Alat Angkutan Darat Bermotor", [
        ("01", "Kendaraan Dinas Bermotor Perorangan", [
            ("Sedan", (300, 450), 12.5, ["Toyota Camry", "Honda Accord"], "Besi"),
            ("Jeep", (400, 600), 12.5, ["Toyota Fortuner", "Mitsubishi Pajero Sport"], "Besi")]),
        ("02", "Kendaraan Bermotor Penumpang", [
            ("Minibus", (250, 400), 12.5, ["Toyota Innova", "Toyota HiAce"], "Besi")]),
        ("03", "Kendaraan Bermotor Khusus", [
            ("Ambulance", (450, 700), 12.5, ["Toyota HiAce Ambulance", "Isuzu Elf Ambulance"], "Besi"),
            ("Mobil Jenazah", (300, 450), 12.5, ["Suzuki APV", "Daihatsu Gran Max"], "Besi")]),
        ("04", "Kendaraan Bermotor Beroda Dua", [
            ("Sepeda Motor", (17, 28), 12.5, ["Honda Vario 125", "Yamaha NMAX", "Honda Supra X"], "Besi")]),
    ]),
    ("05", "Alat Kantor", [
        ("01", "Mesin Kantor", [
            ("Mesin Fotocopy", (35, 80), 20, ["Canon iR 2625", "Fuji Xerox DocuCentre"], "Plastik/Logam"),
            ("Mesin Penghancur Kertas", (3, 8), 20, ["Secure Maxi 20", "Krisbow"], "Plastik/Logam")]),
        ("02", "Alat Penyimpan Perlengkapan Kantor", [
            ("Lemari Besi", (3, 6), 12.5, ["Brother", "Lion"], "Besi"),
            ("Filing Cabinet", (2, 5), 12.5, ["Brother", "Elite"], "Besi")]),
        ("03", "Alat Kantor Lainnya", [
            ("AC Split", (4, 9), 20, ["Daikin 1 PK", "Panasonic 1,5 PK", "LG 2 PK"], "Plastik/Logam"),
            ("Papan Tulis", (1, 3), 25, ["Sakana"], "Aluminium")]),
    ]),
    ("06", "Alat Rumah Tangga", [
        ("01", "Meubelair", [
            ("Meja Kerja", (1.5, 4), 12.5, ["Chitose", "Olympic", "Informa"], "Kayu"),
            ("Kursi Kerja", (0.8, 2.5), 25, ["Chitose", "Futura", "Indachi"], "Besi/Busa"),
            ("Lemari Arsip", (2, 5), 12.5, ["Olympic", "Informa"], "Kayu"),
            ("Kursi Tunggu 3 Dudukan", (1.5, 3.5), 12.5, ["Chitose", "Futura"], "Besi"),
            ("Sofa Tamu", (4, 12), 12.5, ["Informa", "Olympic"], "Kayu/Busa")]),
        ("02", "Alat Pendingin dan Dapur", [
            ("Lemari Es", (3, 8), 20, ["Sharp", "LG", "Polytron"], "Logam"),
            ("Kompor Gas", (1, 4), 25, ["Rinnai", "Quantum"], "Logam"),
            ("Dispenser Air", (0.8, 2), 25, ["Miyako", "Sanken"], "Plastik")]),
        ("03", "Alat Pembersih", [
            ("Mesin Cuci", (4, 35), 20, ["Electrolux", "LG", "Speed Queen"], "Logam"),
            ("Vacuum Cleaner", (1.5, 5), 25, ["Krisbow", "Electrolux"], "Plastik")]),
    ]),
    ("07", "Komputer", [
        ("01", "Komputer Unit", [
            ("Personal Computer", (7, 13), 25, ["Lenovo ThinkCentre", "HP ProDesk", "Dell OptiPlex"], "Plastik/Logam"),
            ("Laptop", (9, 18), 25, ["Lenovo ThinkPad", "HP ProBook", "Asus ExpertBook"], "Plastik/Logam"),
            ("Server", (60, 150), 25, ["Dell PowerEdge", "HP ProLiant"], "Logam")]),
        ("02", "Peralatan Komputer", [
            ("Printer", (2, 5), 25, ["Epson L3210", "HP LaserJet", "Canon Pixma"], "Plastik"),
            ("Scanner", (3, 8), 25, ["Fujitsu fi-7160", "Canon DR-C225"], "Plastik"),
            ("UPS", (1.5, 6), 25, ["APC", "ICA"], "Plastik/Logam"),
            ("Switch Jaringan", (2, 9), 25, ["Cisco", "TP-Link"], "Logam")]),
    ]),
    ("08", "Alat Studio dan Komunikasi", [
        ("01", "Alat Studio", [
            ("Televisi LED", (4, 12), 20, ["Samsung 43 inch", "LG 50 inch", "Sharp 42 inch"], "Plastik"),
            ("LCD Proyektor", (6, 12), 20, ["Epson EB-X", "BenQ MX"], "Plastik"),
            ("Sound System", (8, 25), 20, ["TOA", "Yamaha"], "Logam")]),
        ("02", "Alat Komunikasi", [
            ("Pesawat Telepon", (0.4, 1.2), 25, ["Panasonic KX-T", "Sahitel"], "Plastik"),
            ("Handy Talky", (1.5, 4), 25, ["Motorola", "Icom"], "Plastik"),
            ("PABX", (15, 40), 20, ["Panasonic", "Grandstream"], "Logam")]),
    ]),
    ("09", "Alat Kedokteran Umum", [
        ("01", "Alat Kedokteran Umum", [
            ("Tensimeter Digital", (0.8, 2.5), 20, ["Omron HEM-7120", "ABN"], "Plastik"),
            ("Stetoskop", (0.5, 3), 25, ["Littmann Classic III", "Riester"], "Logam"),
            ("Timbangan Bayi Digital", (1.5, 4), 20, ["GEA", "Seca"], "Plastik"),
            ("Nebulizer", (1, 4), 20, ["Omron NE-C28", "ABN"], "Plastik"),
            ("Termometer Inframerah", (0.5, 1.5), 25, ["Omron", "Thermogun"], "Plastik")]),
        ("02", "Alat Kedokteran Gawat Darurat", [
            ("Defibrillator", (90, 250), 12.5, ["Philips HeartStart", "Zoll", "Nihon Kohden"], "Plastik/Logam"),
            ("Bed Pasien Elektrik", (25, 60), 12.5, ["Paramount Bed", "Maspion Medical"], "Besi"),
            ("Suction Pump", (8, 25), 20, ["Yuwell", "Gea Medical"], "Logam"),
            ("Patient Monitor", (45, 130), 12.5, ["Philips", "Mindray", "Nihon Kohden"], "Plastik"),
            ("Ventilator", (300, 650), 12.5, ["Hamilton C1", "Draeger Savina", "Bellavista"], "Plastik/Logam"),
            ("Infusion Pump", (15, 35), 12.5, ["Terumo TE-135", "B. Braun"], "Plastik"),
            ("Syringe Pump", (15, 30), 12.5, ["Terumo TE-331", "B. Braun Perfusor"], "Plastik")]),
    ]),
    ("10", "Alat Kedokteran Bedah", [
        ("01", "Alat Kedokteran Bedah", [
            ("Meja Operasi", (150, 450), 10, ["Maquet", "Mindray HyBase"], "Stainless Steel"),
            ("Lampu Operasi", (80, 250), 10, ["Mindray HyLED", "Draeger Polaris"], "Logam"),
            ("Mesin Anestesi", (350, 800), 10, ["Draeger Fabius", "GE Carestation"], "Logam"),
            ("Electrosurgical Unit", (60, 180), 12.5, ["Valleylab", "Erbe VIO"], "Logam"),
            ("Autoclave", (40, 150), 12.5, ["Tuttnauer", "Gea Medical"], "Stainless Steel")]),
    ]),
    ("11", "Alat Kedokteran Gigi", [
        ("01", "Alat Kedokteran Gigi", [
            ("Dental Unit", (90, 250), 12.5, ["Gnatus", "Siger"], "Logam"),
            ("Dental X-Ray", (80, 200), 12.5, ["Carestream", "Vatech"], "Logam"),
            ("Scaler Ultrasonik", (5, 15), 20, ["Woodpecker", "EMS"], "Plastik")]),
    ]),
    ("12", "Alat Kesehatan Kebidanan dan Penyakit Kandungan", [
        ("01", "Alat Kebidanan", [
            ("Doppler Janin", (2, 8), 20, ["Bistos", "Edan"], "Plastik"),
            ("Cardiotocography", (60, 150), 12.5, ["Bionet FC-1400", "Edan F3"], "Plastik"),
            ("Inkubator Bayi", (90, 250), 12.5, ["Atom", "GE Giraffe"], "Plastik/Logam"),
            ("Bed Ginekologi", (20, 60), 12.5, ["Maspion Medical", "Paramount Bed"], "Besi")]),
    ]),
    ("13", "Alat Radiologi", [
        ("01", "Alat Radiologi", [
            ("X-Ray Mobile", (500, 1200), 10, ["Shimadzu MobileDaRt", "Fujifilm FDR Go"], "Logam"),
            ("Ultrasonografi", (350, 950), 12.5, ["GE Voluson", "Mindray DC-70", "Samsung HS40"], "Plastik/Logam"),
            ("CT Scan 64 Slice", (6500, 9500), 10, ["Siemens Somatom", "GE Revolution"], "Logam"),
            ("Film Processor", (60, 200), 12.5, ["Fujifilm", "Carestream"], "Logam")]),
    ]),
    ("14", "Alat Laboratorium Klinik", [
        ("01", "Alat Laboratorium Klinik", [
            ("Hematology Analyzer", (150, 350), 12.5, ["Sysmex XN-350", "Mindray BC-5150"], "Plastik/Logam"),
            ("Chemistry Analyzer", (250, 700), 12.5, ["Mindray BS-240", "Roche Cobas c111"], "Plastik/Logam"),
            ("Mikroskop Binokuler", (15, 45), 12.5, ["Olympus CX23", "Nikon E100"], "Logam"),
            ("Sentrifus", (10, 35), 12.5, ["Hettich EBA 200", "Thermo"], "Logam"),
            ("Blood Bank Refrigerator", (60, 160), 12.5, ["Haier", "Helmer"], "Logam")]),
    ]),
    ("15", "Bangunan Gedung Tempat Kerja", [
        ("01", "Bangunan Gedung Kesehatan", [
            ("Gedung Rawat Inap", (0, 0), 2.5, [], ""), ("Gedung Poliklinik", (0, 0), 2.5, [], ""),
            ("Gedung Kantor", (0, 0), 2.5, [], ""), ("Gedung Instalasi Gizi", (0, 0), 2.5, [], ""),
            ("Gedung Parkir", (0, 0), 2.5, [], "")]),
    ]),
    ("16", "Instalasi", [
        ("01", "Instalasi Rumah Sakit", [
            ("Instalasi Listrik dan Genset", (0, 0), 5, [], ""), ("Instalasi Air Bersih", (0, 0), 5, [], ""),
            ("Instalasi Pengolahan Air Limbah", (0, 0), 5, [], ""), ("Instalasi Gas Medis", (0, 0), 5, [], "")]),
    ]),
]

ITEMS = {}
for k, _, subs in KELOMPOK:
    for s, _, items in subs:
        for j, item in enumerate(items):
            ITEMS[item[0]] = (k, s, "%03d" % (j + 1)) + item[1:]

CODES = ["kodegolongan", "kodebidang", "kodekelompok", "kodesubkelompok", "kodesubsubkelompok", "kodepemilik",
         "kodeprovinsi", "kodekabupaten", "kodebidanglokasi", "kodeunitbidang", "kodetahunpembelian",
         "kodesatuankerja", "kodesubsatuankerja", "nomorregister"]
REGNO = {}


def price(lo, hi):
    # Millions of rupiah rounded to thousands, as a DECIMAL(19,4) text.
    value = rnd.uniform(lo, hi) * 1_000_000
    return "%d.0000" % (round(value / 1000) * 1000)


def codes(gol, bid, item, year, wilayah, unit, satker, sub, pemilik="13"):
    k, s, ss = ITEMS[item][:3]
    key = (gol, bid, k, s, ss)
    REGNO[key] = REGNO.get(key, 0) + 1
    return [gol, bid, k, s, ss, pemilik, "33", "74", wilayah, unit, "%02d" % (year % 100), satker, sub,
            "%04d" % REGNO[key]]


def registers():
    out = []
    # --- equipment and machinery
    cols = CODES + ["nama", "merek", "tipe", "ukuran", "bahan", "pabrik", "rangka", "mesin", "polisi", "bpkb",
                    "asalusul", "nilaipenyusutanpertahun", "kodeskpd", "harga"]
    rows = []
    plan = [("Ambulance", "03", 6), ("Mobil Jenazah", "03", 2), ("Sedan", "03", 1), ("Jeep", "03", 1),
            ("Minibus", "03", 2), ("Sepeda Motor", "03", 8), ("Personal Computer", "06", 22), ("Laptop", "06", 8),
            ("Server", "06", 2), ("Printer", "06", 14), ("Scanner", "06", 3), ("UPS", "06", 6),
            ("Switch Jaringan", "06", 4), ("Mesin Fotocopy", "06", 3), ("AC Split", "06", 18),
            ("LCD Proyektor", "07", 3), ("PABX", "07", 1), ("Handy Talky", "07", 6), ("Sound System", "07", 2)]
    vehicle_cc = {"Ambulance": "2.494 cc", "Mobil Jenazah": "1.493 cc", "Sedan": "2.494 cc", "Jeep": "2.393 cc",
                  "Minibus": "2.393 cc", "Sepeda Motor": "125 cc"}
    for item, bid, count in plan:
        _, _, _, (lo, hi), rate, makes, material = ITEMS[item]
        for n in range(count):
            year = rnd.randrange(2010, LAST_YEAR + 1)
            make = rnd.choice(makes)
            brand, _, model = make.partition(" ")
            w, u, sk, sub = rnd.choice([("05", "01", "05", "01"), ("04", "04", "05", "03"), ("01", "01", "02", "01"),
                                        ("04", "01", "06", "01"), ("02", "01", "04", "01")])
            if item in vehicle_cc:
                w, u, sk, sub = "05", "04", "05", "01"
                plate = "H %d %s" % (rnd.randrange(1000, 9999), rnd.choice(["KA", "KB", "KC", "PA", "SA", "XQ"]))
                extra = ["-", "MH%s%010d" % (rnd.choice("FKLRS"), rnd.randrange(10**9, 10**10)),
                         "%s%07d" % (rnd.choice(["2TR", "1NZ", "4JJ", "JFZ"]), rnd.randrange(10**6, 10**7)), plate,
                         "%s-%08d" % (rnd.choice("ABCDEFGHJKLMNP"), rnd.randrange(10**7, 10**8))]
                size = vehicle_cc[item]
            else:
                extra = ["SN%08d" % rnd.randrange(10**7, 10**8), "-", "-", "-", "-"]
                size = rnd.choice(["1 unit", "Standar", "-"])
            rows.append(codes("02", bid, item, year, w, u, sk, sub, rnd.choice(["13", "13", "14", "12"]))
                        + [item + (" " + model if model else ""), brand, model or "-", size, material] + extra
                        + [rnd.choice(["Pembelian APBD", "Pembelian BLUD", "Hibah Kementerian Kesehatan", "Pembelian APBN (DAK)"]),
                           "%.4f" % rate, "1.02.02", price(lo, hi)])
    out.append(("inv_peralatanmesin", cols, rows))

    # --- land
    cols = CODES + ["nama", "luas", "letakalamat", "hak", "sertifikattanggal", "sertifikatnomor", "penggunaan",
                    "asalusul", "harga", "keterangan", "nilaipenyusutanpertahun", "kodeskpd"]
    land = [("Tanah Bangunan Rumah Sakit", 18500, "Jl. Kedungmundu Raya No. 34, Tembalang", "Gedung rumah sakit induk", 2010),
            ("Tanah Bangunan Rumah Sakit", 6200, "Jl. Kedungmundu Raya No. 36, Tembalang", "Perluasan gedung rawat inap", 2014),
            ("Tanah Bangunan Poliklinik", 2400, "Jl. Fatmawati No. 12, Pedurungan", "Gedung poliklinik satelit", 2016),
            ("Tanah Bangunan Kantor", 1200, "Jl. Pandanaran No. 80, Semarang Tengah", "Kantor administrasi", 2011),
            ("Tanah Lapangan Parkir", 3500, "Jl. Kedungmundu Raya No. 32, Tembalang", "Lapangan parkir pengunjung", 2018),
            ("Tanah Bangunan Rumah Negara Golongan II ", 450, "Jl. Sambiroto No. 5, Tembalang", "Rumah dinas direktur", 2012),
            ("Tanah Bangunan Mess/Wisma/Asrama", 900, "Jl. Sambiroto No. 7, Tembalang", "Asrama perawat", 2013),
            ("Tanah Bangunan Rumah Penjaga", 150, "Jl. Kedungmundu Raya No. 34A, Tembalang", "Rumah penjaga", 2015)]
    seeded = {"Tanah Bangunan Rumah Negara Golongan II ": "002", "Tanah Bangunan Mess/Wisma/Asrama": "005",
              "Tanah Bangunan Rumah Penjaga": "007"}
    rows = []
    for i, (name, area, address, use, year) in enumerate(land):
        if name in seeded:
            key = ("01", "01", "01", "01", seeded[name])
            REGNO[key] = REGNO.get(key, 0) + 1
            c = ["01", "01", "01", "01", seeded[name], "13", "33", "74", "05", "01", "%02d" % (year % 100), "05", "03",
                 "%04d" % REGNO[key]]
        else:
            c = codes("01", "01", name, year, "05", "01", "05", "03")
        per_m2 = rnd.randrange(2_500_000, 6_500_000, 50_000)
        rows.append(c + [name.strip(), "%d.0000" % area, address, "Hak Pakai",
                         "%d-%02d-%02d" % (year, rnd.randrange(1, 13), rnd.randrange(1, 29)),
                         "11.01.%02d.%02d.4.%05d" % (rnd.randrange(1, 16), rnd.randrange(1, 20), rnd.randrange(1, 99999)),
                         use, rnd.choice(["Pembelian APBD", "Hibah Pemerintah Provinsi"]), "%d.0000" % (area * per_m2),
                         "Sertifikat atas nama Pemerintah Kota Semarang", "0.0000", "1.02.02"])
    out.append(("inv_tanah", cols, rows))

    # --- medical and non-medical equipment
    cols = ["tahun"] + CODES + ["nama", "bahan", "ukuran", "tipe", "merk", "jumlah", "kondisi", "jenis",
                                "nilaipenyusutanpertahun", "kodeskpd", "harga"]
    medis = [("Tensimeter Digital", "08", "01", "02", 10), ("Stetoskop", "08", "01", "02", 10),
             ("Timbangan Bayi Digital", "08", "01", "06", 4), ("Nebulizer", "08", "01", "01", 5),
             ("Termometer Inframerah", "08", "01", "01", 6), ("Defibrillator", "08", "01", "01", 3),
             ("Bed Pasien Elektrik", "08", "01", "03", 12), ("Suction Pump", "08", "01", "01", 5),
             ("Patient Monitor", "08", "01", "05", 10), ("Ventilator", "08", "01", "05", 4),
             ("Infusion Pump", "08", "01", "05", 8), ("Syringe Pump", "08", "01", "05", 6),
             ("Meja Operasi", "08", "01", "04", 2), ("Lampu Operasi", "08", "01", "04", 2),
             ("Mesin Anestesi", "08", "01", "04", 2), ("Electrosurgical Unit", "08", "01", "04", 2),
             ("Autoclave", "08", "01", "04", 2), ("Dental Unit", "08", "01", "02", 2), ("Dental X-Ray", "08", "02", "02", 1),
             ("Scaler Ultrasonik", "08", "01", "02", 2), ("Doppler Janin", "08", "01", "06", 3),
             ("Cardiotocography", "08", "01", "06", 2), ("Inkubator Bayi", "08", "03", "05", 3),
             ("Bed Ginekologi", "08", "01", "06", 2), ("X-Ray Mobile", "08", "02", "02", 1),
             ("Ultrasonografi", "08", "02", "02", 2), ("CT Scan 64 Slice", "08", "02", "02", 1),
             ("Film Processor", "08", "02", "02", 1), ("Hematology Analyzer", "09", "02", "01", 2),
             ("Chemistry Analyzer", "09", "02", "01", 1), ("Mikroskop Binokuler", "09", "02", "01", 3),
             ("Sentrifus", "09", "02", "01", 2), ("Blood Bank Refrigerator", "09", "02", "01", 1)]
    nonmedis = [("Lemari Es", "06", "02", "03", 4), ("Kompor Gas", "06", "02", "04", 3), ("Dispenser Air", "06", "03", "01", 5),
                ("Mesin Cuci", "06", "05", "03", 4), ("Vacuum Cleaner", "06", "05", "01", 3),
                ("Televisi LED", "07", "03", "01", 5)]
    rows = []
    for group, kind in ((medis, "Medis"), (nonmedis, "Non Medis")):
        for item, bid, w, u, count in group:
            _, _, _, (lo, hi), rate, makes, material = ITEMS[item]
            for n in range(count):
                year = rnd.randrange(2010, LAST_YEAR + 1)
                make = rnd.choice(makes)
                brand, _, model = make.partition(" ")
                qty = 1 if hi >= 40 else rnd.choice([1, 1, 2, 2, 3, 4])
                condition = rnd.choices(["Baik", "Rusak Ringan", "Rusak Sedang", "Rusak Berat"], [70, 15, 10, 5])[0]
                sk, sub = ("04", "01") if bid == "09" or w == "02" else ("02", rnd.choice(["01", "02"]))
                rows.append([max(year, LAST_YEAR - 1)] + codes("02", bid, item, year, w, u, sk, sub,
                                                                  rnd.choice(["13", "14", "11"]))
                            + [item, material, "1 unit", model or "-", brand, qty, condition, kind, "%.4f" % rate,
                               "1.02.02", price(lo, hi)])
    out.append(("inv_medisnonmedis", cols, rows))

    # --- room inventory
    cols = CODES + ["nama", "model", "merk", "noseri", "ukuran", "bahan", "jumlah", "harga", "kondisi", "keterangan",
                    "nilaipenyusutanpertahun", "namaruang", "kodeskpd"]
    rooms = [("Ruang Direktur", "04", "04", "01", "01"), ("Ruang Rapat Utama", "04", "04", "01", "01"),
             ("Ruang Keuangan", "04", "01", "06", "01"), ("Ruang Kepegawaian", "04", "02", "05", "02"),
             ("Ruang Rekam Medis", "04", "03", "02", "01"), ("Ruang Tunggu Poliklinik", "01", "02", "02", "01"),
             ("Nurse Station Mawar", "03", "01", "03", "01"), ("Nurse Station Melati", "03", "02", "03", "01"),
             ("Ruang Jaga Dokter IGD", "01", "01", "02", "01"), ("Ruang Farmasi", "02", "03", "04", "02"),
             ("Ruang Laboratorium", "02", "01", "04", "01"), ("Ruang IPSRS", "05", "02", "05", "01")]
    furniture = ["Meja Kerja", "Kursi Kerja", "Lemari Arsip", "Filing Cabinet", "Lemari Besi", "AC Split",
                 "Personal Computer", "Printer", "Pesawat Telepon", "Kursi Tunggu 3 Dudukan", "Sofa Tamu",
                 "Papan Tulis", "Televisi LED", "Dispenser Air", "Mesin Penghancur Kertas"]
    bidang_of = {"Personal Computer": "06", "Printer": "06", "Pesawat Telepon": "07", "Televisi LED": "07"}
    rows = []
    for room, w, u, sk, sub in rooms:
        chosen = rnd.sample(furniture, 8 + rnd.randrange(0, 3))
        for item in chosen:
            _, _, _, (lo, hi), rate, makes, material = ITEMS[item]
            make = rnd.choice(makes)
            brand, _, model = make.partition(" ")
            year = rnd.randrange(2010, LAST_YEAR + 1)
            condition = rnd.choices(["Baik", "Kurang Baik", "Rusak Berat"], [75, 18, 7])[0]
            qty = rnd.choice([1, 1, 2, 2, 3, 4, 6]) if hi < 5 else 1
            rows.append(codes("02", bidang_of.get(item, "06"), item, year, w, u, sk, sub)
                        + [item, model or "-", brand, "SN%08d" % rnd.randrange(10**7, 10**8), "Standar", material,
                           qty, price(lo, hi), condition,
                           "Perlu perbaikan" if condition != "Baik" else "-", "%.4f" % rate, room, "1.02.02"])
    out.append(("inv_ruang", cols, rows))

    # --- construction in progress
    cols = CODES + ["nama", "bangunan", "bertingkat", "beton", "luas", "letakalamat", "sertifikattanggal",
                    "sertifikatnomor", "tanggalmulai", "statustanah", "asalusul", "harga", "keterangan",
                    "nilaipenyusutanpertahun", "kodeskpd"]
    works = [("Gedung Rawat Inap", "Gedung Rawat Inap Kelas III (4 lantai)", 1, 1, 3200, 14500, LAST_YEAR - 1),
             ("Gedung Poliklinik", "Renovasi Gedung Poliklinik Terpadu", 1, 1, 1800, 6200, LAST_YEAR),
             ("Gedung Instalasi Gizi", "Gedung Instalasi Gizi dan Dapur Sentral", 0, 1, 600, 2100, LAST_YEAR),
             ("Gedung Parkir", "Gedung Parkir Bertingkat", 1, 1, 2500, 7800, LAST_YEAR - 1),
             ("Gedung Kantor", "Perluasan Gedung Administrasi", 1, 1, 900, 3400, LAST_YEAR),
             ("Instalasi Pengolahan Air Limbah", "IPAL Komunal Kapasitas 150 m3/hari", 0, 1, 400, 3900, LAST_YEAR - 1),
             ("Instalasi Gas Medis", "Jaringan Gas Medis Sentral Ruang ICU", 0, 0, 0, 1650, LAST_YEAR),
             ("Instalasi Listrik dan Genset", "Genset 500 kVA dan Panel Distribusi", 0, 1, 60, 2450, LAST_YEAR)]
    rows = []
    for i, (item, name, storeys, concrete, area, millions, year) in enumerate(works):
        bid = "11" if item.startswith("Gedung") else "15"
        c = codes("06", bid, item, year, "05", "02", "05", "03", "13")
        start = "%d-%02d-%02d" % (year, rnd.randrange(2, 8), rnd.randrange(1, 29))
        c[-1] = "KDP-%d-%03d" % (year, i + 1)
        rows.append(c + [name, "Permanen", storeys, concrete, "%d.0000" % area,
                         "Kompleks RSUD, Jl. Kedungmundu Raya No. 34, Tembalang", start,
                         "SPK-%03d/PPK-RSUD/%d" % (i + 11, year), start, "Milik Pemerintah Kota Semarang",
                         "Pembangunan APBD" if i % 2 == 0 else "Pembangunan APBN (DAK)", "%d.0000" % (millions * 1_000_000),
                         "Progres fisik %d%%" % rnd.randrange(20, 95), "%.4f" % ITEMS[item][4], "1.02.02"])
    out.append(("inv_konstruksipengerjaan", cols, rows))
    return out


ROMAN = ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]


# Maintenance of some assets in the last two years: (register, name as listed, which of that
# name, kind, vendor, cost range in thousands, times a year).
UPKEEP = [
    ("inv_ruang", "AC Split", range(0, 8), "Servis berkala", "CV Sejuk Abadi", (250, 450), 2),
    ("inv_ruang", "Printer", range(0, 3), "Penggantian suku cadang", "Toko Komputer Mandiri", (300, 900), 1),
    ("inv_ruang", "Televisi LED", range(0, 2), "Perbaikan", "CV Elektronika Jaya", (400, 1200), 1),
    ("inv_peralatanmesin", "Ambulance Elf Ambulance", range(0, 3), "Servis berkala", "Bengkel Resmi Isuzu Semarang",
     (1800, 3500), 2),
    ("inv_peralatanmesin", "Sepeda Motor NMAX", range(0, 2), "Servis berkala", "Bengkel Yamaha Pandanaran",
     (150, 350), 2),
    ("inv_peralatanmesin", "Personal Computer OptiPlex", range(0, 3), "Perbaikan", "Toko Komputer Mandiri",
     (350, 1500), 1),
    ("inv_medisnonmedis", "Defibrillator", range(0, 2), "Kalibrasi", "Loka Pengamanan Fasilitas Kesehatan",
     (750, 1250), 1),
    ("inv_medisnonmedis", "Patient Monitor", range(0, 3), "Kalibrasi", "Loka Pengamanan Fasilitas Kesehatan",
     (600, 900), 1),
    ("inv_medisnonmedis", "Ventilator", range(0, 2), "Perawatan preventif", "PT Medika Teknik Nusantara",
     (2500, 6000), 1),
]


def maintenance(regs):
    rnd = random.Random(2207)
    ids = {}
    for table, columns, rows in regs:
        n = columns.index("nama")
        for i, r in enumerate(rows):
            ids.setdefault((table, r[n]), []).append(i + 1)
    out = []
    for table, name, which, kind, vendor, (lo, hi), times in UPKEEP:
        for asset in ids[(table, name)][which.start:which.stop]:
            for year in (LAST_YEAR - 1, LAST_YEAR):
                for t in range(times):
                    month = rnd.randrange(1, 6) + 6 * t
                    d = datetime.date(year, month, rnd.randrange(1, 28))
                    out.append((table, asset, d.isoformat(), kind, vendor, "%d000.0000" % rnd.randrange(lo, hi),
                                "Pemeliharaan %s" % ("semester %d" % (t + 1) if times > 1 else "tahunan")))
    out.sort(key=lambda r: (r[2], r[0], r[1]))
    return out


def conditions(regs):
    """Assessments of the registers without a condition column of their own: every third asset
    assessed in the year before the last, some of them again, worse, in the last year."""
    rnd = random.Random(1709)
    out = []
    for table, columns, rows in regs:
        if table not in ("inv_peralatanmesin", "inv_tanah", "inv_konstruksipengerjaan"):
            continue
        for asset in range(1, len(rows) + 1, 3):
            first = rnd.choice(["Baik", "Baik", "Baik", "Kurang Baik", "Rusak Berat"])
            d = datetime.date(LAST_YEAR - 1, rnd.randrange(1, 13), rnd.randrange(1, 28))
            out.append((table, asset, d.isoformat(), first, None, "Penilaian kondisi tahunan"))
            if first != "Rusak Berat" and rnd.randrange(4) == 0:
                later = "Rusak Berat" if first == "Kurang Baik" else "Kurang Baik"
                d = datetime.date(LAST_YEAR, rnd.randrange(1, 7), rnd.randrange(1, 28))
                out.append((table, asset, d.isoformat(), later, first, "Penilaian ulang setelah kerusakan"))
    out.sort(key=lambda r: (r[2], r[0], r[1]))
    return out


def number(seq, code_before, unit, code_after, date):
    return "%03d%s%s%s%s/%d" % (seq, code_before, unit, code_after, ROMAN[date.month], date.year)


def process():
    lines = ["-- Sample process data: regulations, agreements and letters of the sample hospital.",
             "-- Generated by scripts/gen-sample-data.py; edit the generator, not this file.",
             "-- Employee ids refer to the master sample's employees (1 = Direktur).",
             "SET FOREIGN_KEY_CHECKS=0;", ""]
    tables = ["adm_reg_1_dtl", "adm_reg_1", "adm_reg_2_dtl", "adm_reg_2", "adm_reg_3_dtl", "adm_reg_3", "adm_reg_4",
              "adm_reg_5", "adm_reg_6", "a_suratbiasa", "b_suratketerangan", "c_suratperintah", "h_suratundangan",
              "j_memorandum", "k_pengumuman", "e_balasanpermohonancuti", "d_permohonancuti", "f_permohonanijin",
              "g_suratkuasa", "i_suratpanggilan", "o_beritaacara", "q_rekomendasi", "s_sertifikasipelatihan",
              "t_pernyataan", "surattugas", "suratperjalanandinas", "m_suratpengantar_dtl", "m_suratpengantar",
              "n_lembardisposisitujuan", "n_lembardisposisiinformasi", "n_lembardisposisi", "r_daftarhadirdetail",
              "r_daftarhadir", "s1_notulendetail", "s1_notulen", "hasilpertemuan_laporan", "hasilpertemuan_tindaklanjut",
              "hasilpertemuan", "surat_masuk_berkas", "surat_masuk"]
    lines += ["DELETE FROM `%s`;" % t for t in tables]
    lines.append("")
    y = LAST_YEAR
    D = lambda m, d: datetime.datetime(y, m, d, 9, 0)

    regs = {
        1: ("/Per.Dir/", [
            ("Kebijakan Pelayanan Rumah Sakit", D(1, 6)), ("Tata Kelola Rekam Medis", D(2, 10)),
            ("Pedoman Pengelolaan Barang Milik Daerah di Rumah Sakit", D(3, 14)), ("Hak dan Kewajiban Pasien", D(5, 4))]),
        2: ("/Skep.Dir/", [
            ("Pembentukan Tim Pengendalian dan Pencegahan Infeksi", D(1, 20)), ("Penunjukan Pengurus Barang", D(2, 2)),
            ("Pembentukan Komite Medik", D(4, 8)), ("Tim Penghapusan Barang Inventaris", D(6, 15))]),
        3: ("/Instr-Dir/", [
            ("Pelaksanaan Stock Opname Barang Inventaris Akhir Tahun", D(11, 3)),
            ("Penghematan Penggunaan Energi Listrik dan Air", D(7, 21))]),
    }
    clauses = {
        "menimbang": ["bahwa dalam rangka meningkatkan mutu pelayanan perlu disusun ketentuan yang jelas",
                      "bahwa berdasarkan pertimbangan tersebut perlu ditetapkan dengan keputusan Direktur"],
        "mengingat": ["Undang-Undang Nomor 17 Tahun 2023 tentang Kesehatan",
                      "Peraturan Pemerintah Nomor 47 Tahun 2021 tentang Penyelenggaraan Bidang Perumahsakitan",
                      "Peraturan Menteri Dalam Negeri Nomor 19 Tahun 2016 tentang Pedoman Pengelolaan Barang Milik Daerah"],
        "menetapkan": ["Ketentuan ini berlaku bagi seluruh unit kerja di lingkungan rumah sakit",
                       "Pelaksanaan ketentuan ini dievaluasi sekurang-kurangnya satu kali dalam setahun",
                       "Ketentuan ini mulai berlaku pada tanggal ditetapkan"],
        "kepada": ["Seluruh Kepala Bidang dan Kepala Bagian", "Seluruh Kepala Instalasi dan Kepala Ruang"],
        "menginstruksikan": ["Melaksanakan pencatatan dan pemeriksaan fisik seluruh barang inventaris di unit masing-masing",
                             "Melaporkan hasilnya kepada Pengurus Barang paling lambat tanggal 20 Desember"],
    }
    for kind, (code, docs) in regs.items():
        rows, dtl = [], []
        for i, (title, date) in enumerate(docs):
            rows.append((i + 1, i + 1, number(i + 1, code, "RSUD", "/", date), "RSUD", date.strftime("%Y-%m-%d %H:%M:%S"), title, 1))
            groups = ["menimbang", "mengingat", "kepada", "menginstruksikan"] if kind == 3 else ["menimbang", "mengingat", "menetapkan"]
            for g in groups:
                for j, text in enumerate(clauses[g]):
                    dtl.append((i + 1, j + 1, g, text))
        lines += insert("adm_reg_%d" % kind, ["id", "no", "nomor", "instansi", "tgldibuat", "judul", "iduser"], rows)
        lines += insert("adm_reg_%d_dtl" % kind, ["id_header", "idx", "jenis", "keterangan"], dtl)
    circulars = [("Penggunaan Alat Pelindung Diri di Ruang Pelayanan", D(2, 17),
                  "Sehubungan dengan peningkatan kasus infeksi saluran pernapasan, seluruh petugas wajib menggunakan alat pelindung diri sesuai standar di setiap ruang pelayanan."),
                 ("Pemeliharaan Barang Inventaris Ruangan", D(4, 22),
                  "Setiap kepala ruang bertanggung jawab atas kebersihan, keamanan dan pemeliharaan barang inventaris yang tercatat pada Kartu Inventaris Ruangan."),
                 ("Jam Kerja Selama Bulan Ramadan", D(2, 25),
                  "Jam kerja pegawai non-shift selama bulan Ramadan adalah pukul 08.00 sampai dengan 15.00 WIB.")]
    lines += insert("adm_reg_4", ["id", "no", "nomor", "instansi", "tgldibuat", "judul", "isi", "iduser"],
                    [(i + 1, i + 1, number(i + 1, "/SE.DIR/", "RSUD", "/", d), "RSUD", d.strftime("%Y-%m-%d %H:%M:%S"), t, isi, 1)
                     for i, (t, d, isi) in enumerate(circulars)])
    sops = [("Instalasi Gawat Darurat", "Triase Pasien Gawat Darurat", D(1, 15)),
            ("Instalasi Farmasi", "Penerimaan dan Penyimpanan Obat", D(2, 5)),
            ("Bagian Umum", "Pencatatan Barang Inventaris Baru", D(3, 9)),
            ("IPSRS", "Pemeliharaan Preventif Alat Kesehatan", D(3, 23))]
    lines += insert("adm_reg_5", ["id", "no", "unit", "unit_lain", "dokumen_lain", "nomor", "revisi", "tglterbit",
                                  "judul", "pengertian", "tujuan", "kebijakan", "prosedur", "revisi_sblm", "aktif", "iduser"],
                    [(i + 1, i + 1, unit, "Bagian Umum", "-", number(i + 1, "/Adm&Keu/", "RSUD", "/", d), 0,
                      d.strftime("%Y-%m-%d %H:%M:%S"), title, "Tata cara " + title.lower() + " di rumah sakit.",
                      "Sebagai acuan langkah-langkah " + title.lower() + ".",
                      "Peraturan Direktur tentang Kebijakan Pelayanan Rumah Sakit.",
                      "1. Petugas menyiapkan formulir.\n2. Petugas melaksanakan kegiatan sesuai urutan.\n3. Petugas mencatat hasil dan melapor kepada atasan.",
                      None, 1, 1) for i, (unit, title, d) in enumerate(sops)])
    agreements = [("Kerja Sama Pemeliharaan Alat Kesehatan", "EKSTERNAL", "PT Medika Teknik Utama", D(1, 28)),
                  ("Kerja Sama Pengolahan Limbah Medis", "EKSTERNAL", "PT Arah Environmental Indonesia", D(3, 2)),
                  ("Pinjam Pakai Kendaraan Dinas Antar Unit", "INTERNAL", "Kepala Bagian Umum", D(4, 16))]
    rows = []
    for i, (title, kind, party, d) in enumerate(agreements):
        code = "/S.PER-EKS/" if kind == "EKSTERNAL" else "/S.PER-INT/"
        rows.append((i + 1, i + 1, "RSUD", d.strftime("%Y-%m-%d %H:%M:%S"), title, kind, number(i + 1, code, "RSUD", "/", d),
                     "Semarang", "dr. Bambang Setiawan, M.Kes", "Indonesia", "3374011503680001", "Direktur RSUD",
                     "Jl. Kedungmundu Raya No. 34, Semarang", party if kind == "EKSTERNAL" else "Eko Purnomo, S.E.",
                     "Indonesia", "3374%012d" % (i + 120), "Direktur Utama" if kind == "EKSTERNAL" else "Kepala Bagian Umum",
                     "Jl. Majapahit No. %d, Semarang" % (100 + i),
                     "Para pihak sepakat untuk mengadakan perjanjian " + title.lower() + " dengan ketentuan yang diatur dalam pasal-pasal perjanjian ini.",
                     "Siti Aminah, S.E., Ak.", "Sugeng Haryanto", 1, 1))
    lines += insert("adm_reg_6", ["id", "no", "unit", "tglterbit", "judul", "jenis", "nomor", "tempat", "pihak1nama",
                                  "pihak1wn", "pihak1ktp", "pihak1pekerjaan", "pihak1alamat", "pihak2nama", "pihak2wn",
                                  "pihak2ktp", "pihak2pekerjaan", "pihak2alamat", "isi", "saksi1nama", "saksi2nama",
                                  "aktif", "iduser"], rows)
    letters = [("Permohonan Data Aset Tetap", "Kepala BPKAD Kota Semarang", D(1, 12)),
               ("Pengajuan Kalibrasi Alat Kesehatan", "Kepala Balai Pengamanan Fasilitas Kesehatan", D(2, 8)),
               ("Laporan Mutasi Barang Semester I", "Kepala Dinas Kesehatan Kota Semarang", D(7, 7)),
               ("Permohonan Penghapusan Kendaraan Dinas", "Wali Kota Semarang", D(8, 19)),
               ("Undangan Sosialisasi Aplikasi Inventaris", "Seluruh Kepala Ruang", D(9, 2)),
               ("Penyampaian Hasil Stock Opname", "Kepala BPKAD Kota Semarang", D(12, 15))]
    lines += insert("a_suratbiasa", ["id", "no", "tglterbit", "unit", "perihal", "tempat", "nomor", "idpembuat", "isi",
                                     "tembusan", "lampiran", "kepada", "aktif", "iduser"],
                    [(i + 1, i + 1, d.strftime("%Y-%m-%d %H:%M:%S"), "RSUD", p, "Semarang",
                      number(i + 1, "/DIR/", "RSUD", "/", d), 1,
                      "Dengan hormat, bersama ini kami sampaikan " + p.lower() + " untuk dapat dipergunakan sebagaimana mestinya.",
                      "Arsip", "1 (satu) berkas", k, 1, 1) for i, (p, k, d) in enumerate(letters)])
    lines += insert("b_suratketerangan", ["id", "no", "tglterbit", "unit", "nomor", "idditerangkan", "idmenerangkan",
                                          "maksud", "aktif", "iduser"],
                    [(i + 1, i + 1, d.strftime("%Y-%m-%d %H:%M:%S"), "RSUD", number(i + 1, "/Ket-DIR/", "RSUD", "/", d), who, 7,
                      m, 1, 1) for i, (who, m, d) in enumerate([
                          (22, "Keterangan masih aktif bekerja untuk keperluan pengajuan kredit perumahan", D(2, 3)),
                          (26, "Keterangan pengalaman kerja sebagai bidan pelaksana", D(3, 18)),
                          (34, "Keterangan bertugas sebagai Pengurus Barang rumah sakit", D(5, 6)),
                          (19, "Keterangan masih aktif bekerja untuk keperluan beasiswa pendidikan spesialis", D(6, 24))])])
    lines += insert("c_suratperintah", ["id", "no", "tglterbit", "unit", "nomor", "idditerangkan", "idmenerangkan",
                                        "untuk", "tembusan", "aktif", "iduser"],
                    [(i + 1, i + 1, d.strftime("%Y-%m-%d %H:%M:%S"), "RSUD", number(i + 1, "/S.PTH/", "RSUD", "/", d), who, 1,
                      u, "Kepala Bagian Umum", 1, 1) for i, (who, u, d) in enumerate([
                          (34, "Melaksanakan stock opname barang inventaris di seluruh ruangan", D(11, 10)),
                          (35, "Melaksanakan pemeliharaan genset dan panel listrik utama", D(6, 2)),
                          (36, "Mengantar pasien rujukan ke RSUP dr. Kariadi Semarang", D(8, 11))])])
    lines += insert("h_suratundangan", ["id", "no", "tglterbit", "unit", "nomor", "lampiran", "perihal", "kepada",
                                        "pembukaan", "tglacara", "tempatacara", "acara", "penutup", "idpembuat",
                                        "tembusan", "aktif", "iduser"],
                    [(i + 1, i + 1, d.strftime("%Y-%m-%d %H:%M:%S"), "RSUD", number(i + 1, "/", "RSUD", "/UND/", d), "-",
                      "Undangan Rapat", k, "Dengan hormat, kami mengundang Bapak/Ibu untuk hadir pada:",
                      (d + datetime.timedelta(days=7)).strftime("%Y-%m-%d 09:00:00"), "Ruang Rapat Utama Lantai 2", a,
                      "Mengingat pentingnya acara tersebut, kehadiran Bapak/Ibu sangat kami harapkan.", 1, "Arsip", 1, 1)
                     for i, (k, a, d) in enumerate([
                         ("Seluruh Kepala Instalasi", "Evaluasi Pemeliharaan Alat Kesehatan", D(2, 12)),
                         ("Seluruh Kepala Ruang", "Sosialisasi Kartu Inventaris Ruangan", D(4, 3)),
                         ("Tim Penghapusan Barang", "Pembahasan Usulan Penghapusan Barang", D(6, 17)),
                         ("Seluruh Pejabat Struktural", "Rapat Kerja Tahunan", D(10, 1))])])
    lines += insert("j_memorandum", ["id", "no", "tglterbit", "unit", "nomor", "idkepada", "idpembuat", "isi", "tembusan",
                                     "aktif", "iduser"],
                    [(i + 1, i + 1, d.strftime("%Y-%m-%d %H:%M:%S"), "MEMO", number(i + 1, "/MEMO-DIR/", "MEMO", "/", d), to, 1,
                      isi, "Arsip", 1, 1) for i, (to, isi, d) in enumerate([
                          (7, "Mohon segera dilakukan pendataan ulang kendaraan dinas beserta kelengkapan surat-suratnya.", D(3, 4)),
                          (8, "Mohon disiapkan laporan nilai penyusutan aset tetap per 30 Juni.", D(6, 26)),
                          (14, "Mohon dipastikan seluruh alat medis di ruang rawat inap telah dikalibrasi.", D(9, 9))])])
    lines += insert("k_pengumuman", ["id", "no", "tglterbit", "unit", "nomor", "tentang", "idpembuat", "isi", "aktif", "iduser"],
                    [(i + 1, i + 1, d.strftime("%Y-%m-%d %H:%M:%S"), "PENGUMUMAN", number(i + 1, "/PENGUMUMAN/", "PENGUMUMAN", "/", d),
                      t, 1, isi, 1, 1) for i, (t, isi, d) in enumerate([
                          ("Jadwal Stock Opname Barang Inventaris", "Stock opname dilaksanakan tanggal 1 sampai 15 Desember di seluruh unit kerja.", D(11, 20)),
                          ("Pemadaman Listrik Terencana", "Pemadaman listrik PLN hari Minggu pukul 08.00-12.00; genset rumah sakit disiagakan.", D(5, 14)),
                          ("Pelatihan Penggunaan APAR", "Seluruh pegawai wajib mengikuti pelatihan penggunaan alat pemadam api ringan.", D(8, 5))])])
    lines += leave_letters(D)
    lines += other_letters(D)
    lines += lines_letters(D)
    lines += incoming_letters(D)
    lines.append("")
    lines.append("SET FOREIGN_KEY_CHECKS=1;")
    return "\n".join(lines) + "\n"


def when(d):
    return d.strftime("%Y-%m-%d %H:%M:%S")


def leave_letters(D):
    """Leave requests (one still unanswered), their replies and permission requests."""
    lines = []
    # applicant, department, purpose, leave type, deputy, first day, days, issue date
    requests = [(22, "Instalasi Rawat Inap", "Cuti tahunan", 1, 23, D(3, 18), 5, D(3, 4)),
                (26, "Instalasi Kebidanan", "Persalinan", 2, 27, D(5, 6), 90, D(4, 22)),
                (19, "Instalasi Gawat Darurat", "Pemulihan pasca operasi", 3, 20, D(7, 1), 14, D(6, 27)),
                (34, "Bagian Umum", "Pernikahan", 4, 35, D(10, 13), 3, D(9, 29))]
    rows = []
    for i, (who, unit, why, kind, deputy, start, days, d) in enumerate(requests):
        end = start + datetime.timedelta(days=days - 1)
        back = end + datetime.timedelta(days=1)
        rows.append((i + 1, i + 1, "RSUD", when(d), number(i + 1, "/", "RSUD", "/CUTI/", d), "Direktur RSUD", who, unit,
                     "08122%06d" % (who * 1111), why, when(start), when(end), when(back),
                     "Jl. Pandanaran No. %d, Semarang" % (10 + i), "08133%06d" % (who * 1111), 7, 1, kind, deputy, 1, 1))
    lines += insert("d_permohonancuti", ["id", "no", "unit", "tglterbit", "nomor", "kepada", "idkaryawan", "bagian",
                                         "telp", "jenisijin", "tglmulai", "tglselesai", "tglmasuk", "alamatcuti",
                                         "telpcuti", "idatasan", "idmengetahui", "idcuti", "perwakilan", "aktif",
                                         "iduser"], rows)
    # The first three requests are answered; the last waits for its reply.
    replies = [(1, D(3, 7)), (2, D(4, 25)), (3, D(6, 29))]
    lines += insert("e_balasanpermohonancuti", ["id", "no", "unit", "tglterbit", "nomor", "idpermohonan", "idkaryawan",
                                                "aktif"],
                    [(i + 1, i + 1, "RSUD", when(d), number(i + 1, "/", "RSUD", "/BALASAN/", d), str(req), 1, 1)
                     for i, (req, d) in enumerate(replies)])
    permits = [(8, "Bagian Keuangan", "Mengurus administrasi kependudukan", D(2, 14)),
               (14, "Instalasi Farmasi", "Mengantar orang tua berobat", D(5, 20)),
               (36, "IPSRS", "Menghadiri wisuda anak", D(8, 26))]
    lines += insert("f_permohonanijin", ["id", "no", "unit", "tglterbit", "nomor", "kepada", "idkaryawan", "bagian",
                                         "telp", "jenisijin", "tglmulai", "tglselesai", "tglmasuk", "alamatcuti",
                                         "telpcuti", "idatasan", "idmengetahui", "aktif", "iduser"],
                    [(i + 1, i + 1, "RSUD", when(d), number(i + 1, "/", "RSUD", "/IJIN/", d), "Direktur RSUD", who, unit,
                      "08122%06d" % (who * 1111), why, when(d + datetime.timedelta(days=2)),
                      when(d + datetime.timedelta(days=2)), when(d + datetime.timedelta(days=3)),
                      "Jl. Sriwijaya No. %d, Semarang" % (40 + i), "08133%06d" % (who * 1111), 7, 1, 1, 1)
                     for i, (who, unit, why, d) in enumerate(permits)])
    return lines


def other_letters(D):
    """Powers of attorney, summonses, official reports, recommendations, training certificates,
    statements, assignment letters and travel orders."""
    lines = []
    lines += insert("g_suratkuasa", ["id", "no", "unit", "tglterbit", "nomor", "idpihak1", "pihak1ktp", "pihak1alamat",
                                     "idpihak2", "pihak2ktp", "pihak2alamat", "isi", "aktif", "iduser"],
                    [(i + 1, i + 1, "", when(d), number(i + 1, "/S.KUASA/", "", "/", d), "1", "3374011503680001",
                      "Jl. Kedungmundu Raya No. 34, Semarang", str(who), "3374%012d" % (who * 7),
                      "Jl. Majapahit No. %d, Semarang" % (200 + who), isi, 1, 1)
                     for i, (who, isi, d) in enumerate([
                         (34, "Mengambil dan menandatangani berita acara serah terima barang hibah dari Dinas Kesehatan.", D(3, 21)),
                         (8, "Mengurus pembayaran pajak kendaraan dinas rumah sakit di Kantor Samsat.", D(7, 15))])])
    lines += insert("i_suratpanggilan", ["id", "no", "tglterbit", "unit", "nomor", "sifat", "lampiran", "perihal",
                                         "idkepada", "instansitujuan", "tglacara", "tempatacara", "menghadapkepada",
                                         "menghadapalamat", "untuk", "idpembuat", "tembusan", "aktif", "iduser"],
                    [(i + 1, i + 1, when(d), "RSUD", number(i + 1, "/", "RSUD", "/S. PG/", d), "Penting", "-", "Panggilan",
                      who, "RSUD", when(d + datetime.timedelta(days=3)), "Ruang Kepala Bagian Umum",
                      "Kepala Bagian Umum", "Gedung Administrasi Lantai 1", why, 1, "Arsip", 1, 1)
                     for i, (who, why, d) in enumerate([
                         (35, "Klarifikasi selisih hasil stock opname barang inventaris ruangan", D(4, 9)),
                         (20, "Pembinaan kedisiplinan kehadiran", D(9, 15))])])
    lines += insert("o_beritaacara", ["id", "no", "unit", "tglterbit", "judul", "nomor", "isi", "idsaksi1", "idsaksi2",
                                      "idpenanggungjawab", "idatasan", "aktif", "iduser"],
                    [(i + 1, i + 1, "RSUD", when(d), t, number(i + 1, "/", "RSUD", "/S.BA/", d), isi, 35, 36, 34, 7, 1, 1)
                     for i, (t, isi, d) in enumerate([
                         ("Serah Terima Barang Hibah", "Pada hari ini telah diserahterimakan 2 (dua) unit ventilator dari Dinas Kesehatan Kota Semarang.", D(3, 24)),
                         ("Pemeriksaan Barang Rusak Berat", "Telah diperiksa 5 (lima) unit kursi roda dalam keadaan rusak berat dan diusulkan untuk dihapus.", D(8, 8)),
                         ("Hasil Stock Opname Akhir Tahun", "Stock opname barang inventaris seluruh ruangan telah dilaksanakan dan hasilnya terlampir.", D(12, 16))])])
    lines += insert("q_rekomendasi", ["id", "no", "tglterbit", "unit", "nomor", "judul", "idpembuat", "isi", "aktif", "iduser"],
                    [(i + 1, i + 1, when(d), "RSUD", number(i + 1, "/", "RSUD", "/S.REK/", d), t, 1, isi, 1, 1)
                     for i, (t, isi, d) in enumerate([
                         ("Rekomendasi Tugas Belajar", "Direktur merekomendasikan yang bersangkutan untuk mengikuti pendidikan spesialis.", D(5, 2)),
                         ("Rekomendasi Pengadaan Alat", "Direktur merekomendasikan pengadaan 1 (satu) unit autoclave untuk Instalasi CSSD.", D(10, 20))])])
    lines += insert("s_sertifikasipelatihan", ["id", "no", "tglterbit", "unit", "nomor", "fasilitator", "idpembuat",
                                               "idpeserta", "isi", "aktif", "iduser"],
                    [(i + 1, i + 1, when(d), "SERTIFIKAT", number(i + 1, "/MEMO-DIR/", "SERTIFIKAT", "/", d), f, 1, who, isi, 1, 1)
                     for i, (f, who, isi, d) in enumerate([
                         ("Tim Diklat RSUD", 22, "Telah mengikuti Pelatihan Bantuan Hidup Dasar selama 16 jam pelajaran.", D(4, 18)),
                         ("BPKAD Kota Semarang", 34, "Telah mengikuti Bimbingan Teknis Pengelolaan Barang Milik Daerah.", D(9, 6))])])
    lines += insert("t_pernyataan", ["id", "no", "tglterbit", "unit", "nomor", "judul", "idpembuat", "idpejabat", "isi",
                                     "aktif", "iduser"],
                    [(i + 1, i + 1, when(d), "RSUD", number(i + 1, "/S.Peryt/", "RSUD", "/", d), t, 34, 1, isi, 1, 1)
                     for i, (t, isi, d) in enumerate([
                         ("Pernyataan Tanggung Jawab Mutlak", "Bertanggung jawab penuh atas kebenaran data barang inventaris yang dilaporkan.", D(1, 30)),
                         ("Pernyataan Kesanggupan", "Sanggup memelihara dan mengamankan barang milik daerah yang dipinjampakaikan.", D(6, 9))])])
    lines += insert("surattugas", ["id", "no", "tglterbit", "unit", "nomor", "idditugaskan", "idmenugaskan",
                                   "tanggalacara", "acara", "tempat", "aktif", "iduser"],
                    [(i + 1, i + 1, when(d), "RSUD", number(i + 1, "/ST-50/", "RSUD", "/", d), who, 1,
                      when(d + datetime.timedelta(days=5)), a, t, 1, 1)
                     for i, (who, a, t, d) in enumerate([
                         (34, "Rekonsiliasi data barang milik daerah", "Kantor BPKAD Kota Semarang", D(3, 10)),
                         (35, "Pelatihan pemeliharaan genset", "Balai Latihan Kerja Semarang", D(6, 5)),
                         (22, "Seminar keselamatan pasien", "Hotel Patra Semarang", D(11, 4))])])
    lines += insert("suratperjalanandinas", ["id", "no", "tglterbit", "unit", "nomor", "idditugaskan", "idmenugaskan",
                                             "acara", "tanggalacara", "tempat", "tanggaltujuan", "tempattujuan",
                                             "tanggalberangkat", "tempatberangkat", "aktif", "iduser"],
                    [(i + 1, i + 1, when(d), "RSUD", number(i + 1, "/SPD-04/", "RSUD", "/", d), who, 1, a,
                      when(d + datetime.timedelta(days=7)), t, when(d + datetime.timedelta(days=6)), t,
                      when(d + datetime.timedelta(days=6)), "RSUD Kota Semarang", 1, 1)
                     for i, (who, a, t, d) in enumerate([
                         (7, "Rapat koordinasi rumah sakit daerah", "Dinas Kesehatan Provinsi Jawa Tengah", D(2, 19)),
                         (34, "Konsultasi penghapusan barang", "Kementerian Dalam Negeri, Jakarta", D(8, 13))])])
    return lines


def lines_letters(D):
    """Cover letters, disposition sheets, attendance lists, minutes and meeting results, each
    with its lines."""
    lines = []
    covers = [(D(2, 12), "Kepala Instalasi Farmasi", 34, 14,
               [("Obat-obatan hasil pengadaan triwulan I", 25, "Dus, sesuai faktur terlampir"),
                ("Alkohol 70% 1 liter", 40, "Botol"),
                ("Kasa steril 16 x 16", 120, "Pak")]),
              (D(9, 3), "Kepala Instalasi Gawat Darurat", 35, 19,
               [("Tabung oksigen 6 m3", 4, "Sudah diisi ulang"),
                ("Tensimeter digital", 2, "Pengganti unit yang rusak")])]
    lines += insert("m_suratpengantar", ["id", "no", "tglterbit", "unit", "kepada", "nomor", "idpengirim", "idpenerima",
                                         "tglterima", "aktif", "iduser"],
                    [(i + 1, i + 1, when(d), "RSUD", to, number(i + 1, "/", "RSUD", "/S.PTAR/", d), sender, receiver,
                      when(d + datetime.timedelta(days=1)), 1, 1)
                     for i, (d, to, sender, receiver, _) in enumerate(covers)])
    # The item line number is the table's own auto-increment key, so it runs on across the letters.
    items = [(i + 1, jenis, n, note) for i, c in enumerate(covers) for jenis, n, note in c[4]]
    lines += insert("m_suratpengantar_dtl", ["id", "idx", "jenis", "banyaknya", "keterangan"],
                    [(letter, k + 1, jenis, n, note) for k, (letter, jenis, n, note) in enumerate(items)])

    sheets = [(D(4, 15), 12, 45, "005/Dinkes", D(4, 30), "Permintaan laporan pemakaian alat kesehatan triwulan I",
               "Dinas Kesehatan Kota Semarang", D(4, 14), "1 (satu) berkas", "Segera ditindaklanjuti", [7, 28], 10,
               [("Selesai", "%d-04-22" % LAST_YEAR, "Laporan dikirim"), ("Selesai", "%d-04-24" % LAST_YEAR, None)]),
              (D(10, 6), 31, 203, "027/BPKAD", D(10, 24), "Undangan rekonsiliasi aset tetap semester I",
               "BPKAD Kota Semarang", D(10, 3), "-", "Hadir bersama Pengurus Barang", [7, 34], 27,
               [("Diproses", "%d-10-08" % LAST_YEAR, "Data aset disiapkan"), ("Belum", None, None)])]
    # Each sheet disposes of an incoming letter of the sample (incoming_letters: the 10th and the
    # 27th); the first is done by both recipients, the second still under way.
    lines += insert("n_lembardisposisi", ["id", "no", "tglterbit", "nomor", "unit", "indeks", "nourut", "kode",
                                          "tglpenyelesaian", "isiringkas", "asalsurat", "tglterima", "lampiran",
                                          "catatan", "aktif", "iduser", "idsuratmasuk"],
                    [(i + 1, i + 1, when(d), number(i + 1, "/LDISPOSISI/", "RSUD", "/", d), "RSUD", idx, serial, code,
                      when(done), what, origin, when(received), att, note, 1, 1, letter)
                     for i, (d, idx, serial, code, done, what, origin, received, att, note, _, letter, _)
                     in enumerate(sheets)])
    lines += insert("n_lembardisposisitujuan", ["id", "idx", "idkaryawan", "status", "tglstatus", "catatanstatus"],
                    [(i + 1, k + 1, who, state, day, remark) for i, s in enumerate(sheets)
                     for k, (who, (state, day, remark)) in enumerate(zip(s[10], s[12]))])
    # The instructions a new sheet starts with, the last one left blank to be filled in.
    instructions = ["Laksanakan", "Ajukan Usulan/ Pertimbangan", "Siapkan Laporan", "Edarkan/ Umumkan",
                    "Gandakan/ Fotocopy", "Buat Balasan", "Biarkan", ""]
    # The first sheet asks for the action and a report, the second for the action only.
    ticked = [{1, 3}, {1}]
    lines += insert("n_lembardisposisiinformasi", ["id", "idx", "informasi", "dipilih"],
                    [(i + 1, k + 1, text, "Ya" if k + 1 in ticked[i] else "Tidak")
                     for i in range(len(sheets)) for k, text in enumerate(instructions)])

    lists = [(D(1, 19), "Ruang Rapat Direksi", "Evaluasi capaian indikator mutu tahun lalu", "Rapat Direksi"),
             (D(3, 9), "Aula Lantai 3", "Sosialisasi pemeliharaan barang inventaris ruangan", "Rapat Karyawan"),
             (D(6, 18), "Ruang Rapat Bagian Umum", "Kunjungan studi banding pengelolaan aset rumah sakit",
              "Tamu Dari Luar Instansi"),
             (D(8, 22), "Balai Warga RW 02 Kelurahan Kedungmundu", "Sosialisasi layanan pengaduan masyarakat",
              "Pertemuan dengan Masyarakat Umum")]
    lines += insert("r_daftarhadir", ["id", "no", "tglterbit", "instansi", "nomor", "tempat", "agenda", "jenis",
                                      "aktif", "iduser"],
                    [(i + 1, i + 1, when(d), "RSUD", number(i + 1, "/HADIR/", "RSUD", "/", d), place, agenda, kind, 1, 1)
                     for i, (d, place, agenda, kind) in enumerate(lists)])
    lines += insert("r_daftarhadirdetail", ["id", "idx", "idkaryawan"],
                    [(1, k + 1, who) for k, who in enumerate([1, 2, 3, 4, 5, 7])])
    lines += insert("r_daftarhadirdetail", ["id", "idx", "idkaryawan", "bagian"],
                    [(2, k + 1, who, unit) for k, (who, unit) in enumerate([
                        (7, "Bagian Umum"), (14, "Instalasi Farmasi"), (19, "Instalasi Gawat Darurat"),
                        (22, "Instalasi Rawat Inap"), (34, "Bagian Umum"), (35, "IPSRS")])])
    lines += insert("r_daftarhadirdetail", ["id", "idx", "bagian", "instansiluar", "notelp"],
                    [(3, k + 1, name, where, phone) for k, (name, where, phone) in enumerate([
                        ("dr. Retno Wulandari, M.M.", "Wakil Direktur RSUD Kabupaten Demak", "081228004101"),
                        ("Ahmad Fauzi, S.E.", "Pengurus Barang RSUD Kabupaten Demak", "081228004102"),
                        ("Dewi Lestari, A.Md.", "Staf Bagian Umum RSUD Kabupaten Demak", "081228004103")])])
    lines += insert("r_daftarhadirdetail", ["id", "idx", "bagian", "alamat", "notelp"],
                    [(4, k + 1, name, address, phone) for k, (name, address, phone) in enumerate([
                        ("Sutrisno", "Jl. Kedungmundu Raya No. 21 RT 02 RW 02", "081390012001"),
                        ("Hj. Siti Aminah", "Jl. Sambiroto III No. 5 RT 04 RW 02", "081390012002"),
                        ("Yohanes Prasetyo", "Perum Graha Kedungmundu Blok B-3", "081390012003")])])

    minutes = [(D(5, 11), "Rapat Koordinasi Pemeliharaan Sarana dan Prasarana", "Ruang Rapat Direksi", 1, 7, 33,
                "1. Jadwal pemeliharaan genset dan lift disusun per triwulan.\n2. IPSRS melaporkan kerusakan setiap minggu.",
                [5, 7, 34, 35]),
               (D(11, 17), "Rapat Persiapan Akreditasi", "Aula Lantai 3", 2, None, 33,
                "1. Setiap pokja melengkapi dokumen sebelum akhir bulan.\n2. Telusur dokumen dilakukan oleh tim mutu.",
                [3, 4, 8, 22, 28])]
    lines += insert("s1_notulen", ["id", "no", "instansi", "tglterbit", "nomor", "judul", "tempat", "idpimpinan",
                                   "idpimpinan2", "idnotulis", "catatan", "aktif", "iduser"],
                    [(i + 1, i + 1, "RSUD", when(d), number(i + 1, "/NOTULEN/", "RSUD", "/", d), title, place, chair,
                      chair2, writer, notes, 1, 1)
                     for i, (d, title, place, chair, chair2, writer, notes, _) in enumerate(minutes)])
    lines += insert("s1_notulendetail", ["id", "idx", "idanggota"],
                    [(i + 1, k + 1, who) for i, m in enumerate(minutes) for k, who in enumerate(m[7])])

    results = [(D(3, 30), D(3, 25), "Dinas Kesehatan Provinsi Jawa Tengah", "Workshop Pencegahan dan Pengendalian Infeksi",
                22, 1,
                ["Kepatuhan kebersihan tangan menjadi indikator mutu nasional yang wajib dilaporkan.",
                 "Setiap ruangan perlu memiliki IPCLN yang terlatih."],
                ["Menunjuk IPCLN di setiap ruang rawat inap.", "Melakukan audit kebersihan tangan setiap bulan."]),
               (D(9, 28), D(9, 24), "BPKAD Kota Semarang", "Bimbingan Teknis Rekonsiliasi Barang Milik Daerah", 34, 7,
                ["Rekonsiliasi dilakukan setiap semester dengan Bagian Keuangan.",
                 "Selisih nilai aset harus dijelaskan dalam berita acara.",
                 "Barang rusak berat diusulkan penghapusannya paling lambat akhir tahun."],
                ["Menyusun jadwal rekonsiliasi semester II bersama Bagian Keuangan."])]
    lines += insert("hasilpertemuan", ["id", "no", "tglterbit", "instansi", "nomor", "tglacara", "tempat", "agenda",
                                       "idditugaskan", "idmenugaskan", "aktif", "iduser"],
                    [(i + 1, i + 1, when(d), "RSUD", number(i + 1, "/RAPAT/", "RSUD", "/", d), when(held), place, agenda,
                      who, by, 1, 1)
                     for i, (d, held, place, agenda, who, by, _, _) in enumerate(results)])
    lines += insert("hasilpertemuan_laporan", ["id", "idx", "hasillaporan"],
                    [(i + 1, k + 1, text) for i, r in enumerate(results) for k, text in enumerate(r[6])])
    lines += insert("hasilpertemuan_tindaklanjut", ["id", "idx", "tindaklanjut"],
                    [(i + 1, k + 1, text) for i, r in enumerate(results) for k, text in enumerate(r[7])])
    return lines


# A minimal one-page PDF, the scan kept with a few incoming letters of the sample.
SAMPLE_SCAN = (b"%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
               b"2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
               b"3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
               b"trailer<</Root 1 0 R>>\n%%EOF\n")


def incoming_letters(D):
    """A few dozen letters received over the year, numbered in the agenda book by the date received;
    the 10th and the 27th are disposed (lines_letters), every fifth has its scan."""
    senders = [
        ("Dinas Kesehatan Kota Semarang", "Dinkes", "440"), ("BPKAD Kota Semarang", "BPKAD", "900"),
        ("Dinas Kesehatan Provinsi Jawa Tengah", "Dinkesprov", "440"), ("BPJS Kesehatan Cabang Semarang", "BPJS", "445"),
        ("Inspektorat Kota Semarang", "Itko", "700"), ("Sekretariat Daerah Kota Semarang", "Setda", "005"),
        ("PT Sarana Medika Utama", "SMU", "027"), ("Universitas Diponegoro Fakultas Kedokteran", "FK-Undip", "423"),
        ("Badan Kepegawaian Daerah Kota Semarang", "BKD", "800"), ("PMI Kota Semarang", "PMI", "445")]
    subjects = [
        "Permintaan data kunjungan pasien bulanan", "Undangan rapat koordinasi pelayanan kesehatan",
        "Pemberitahuan jadwal pemeriksaan aset", "Penawaran pemeliharaan alat kesehatan",
        "Permohonan izin penelitian mahasiswa", "Permintaan laporan kepegawaian", "Edaran libur nasional",
        "Permohonan kerja sama donor darah", "Konfirmasi klaim pelayanan", "Undangan bimbingan teknis pengelolaan BMD"]
    natures = ["Biasa", "Biasa", "Penting", "Biasa", "Segera", "Biasa", "Rahasia", "Penting"]
    rows, scans = [], []
    day = datetime.datetime(LAST_YEAR, 1, 5, 8, 30)
    for i in range(32):
        sender, short, code = senders[(i * 3) % len(senders)]
        subject = subjects[(i * 7) % len(subjects)]
        written = day - datetime.timedelta(days=2 + i % 4)
        if i + 1 == 10:
            day = D(4, 14)
            sender, short, code, subject = ("Dinas Kesehatan Kota Semarang", "Dinkes", "440",
                                            "Permintaan laporan pemakaian alat kesehatan triwulan I")
            written = D(4, 10)
        if i + 1 == 27:
            day = D(10, 3)
            sender, short, code, subject = ("BPKAD Kota Semarang", "BPKAD", "900",
                                            "Undangan rekonsiliasi aset tetap semester I")
            written = D(9, 29)
        scanned = (i + 1) % 5 == 0
        rows.append((i + 1, i + 1, "%04d/%d" % (i + 1, day.year), when(day), sender,
                     "%s/%03d/%s/%d" % (code, 11 + i * 13 % 400, short, written.year), when(written), subject,
                     natures[i % len(natures)], code, "surat-%02d.pdf" % (i + 1) if scanned else None,
                     "application/pdf" if scanned else None, len(SAMPLE_SCAN) if scanned else 0, 1, 1))
        if scanned:
            scans.append("INSERT INTO `surat_masuk_berkas` (`id`,`bagian`,`isi`) VALUES (%d,1,0x%s);"
                         % (i + 1, SAMPLE_SCAN.hex()))
        day += datetime.timedelta(days=9 + i % 3)
    lines = insert("surat_masuk", ["id", "no", "nomor", "tglterima", "pengirim", "nomorsurat", "tglsurat", "perihal",
                                   "sifat", "klasifikasi", "berkas_nama", "berkas_jenis", "berkas_ukuran", "aktif",
                                   "iduser"], rows)
    return lines + scans


if __name__ == "__main__":
    m = master()
    p = process()
    with open(os.path.join(OUT, "sample_master.sql"), "w", encoding="utf-8") as f:
        f.write(m)
    with open(os.path.join(OUT, "sample_process.sql"), "w", encoding="utf-8") as f:
        f.write(p)
