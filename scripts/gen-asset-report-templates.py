#!/usr/bin/env python3
"""Writes the templates of the asset reports into resources/report: the inventory book and its
recap per golongan, KIB A, KIB B, KIB F, KIR, the depreciation report with its recap, one
asset's depreciation schedule, the yearly maintenance cost with its recap per room and the list of
disposed assets; and the agenda books of incoming and outgoing letters, each followed by the numbers
skipped or used twice. All are list bodies on landscape F4 (the report screen and the
command line can switch them to A4), with the company letterhead on the first page,
"Halaman X dari Y" on every page and the signatures after the last row.
Run from the repository root: scripts/gen-asset-report-templates.py
"""
import templatefile
from letterhead import list_lines as letterhead_lines

STYLES = {
    "Default": {"font": "Arial", "size": 8},
    "Company": {"size": 12, "bold": True},
    "Title": {"size": 11, "bold": True},
    "ColumnHeader": {"bold": True, "fill": "#E6E6E6"},
    "GroupHeader": {"bold": True},
    "GroupFooter": {"bold": True},
    "Total": {"bold": True},
    "Signature": {"size": 9},
}


def nip_line(field):
    """The "NIP. ..." line under a signer's name; left out when the NIP is empty."""
    return "{{#if %s}}NIP. {{%s | nip}}{{/if}}" % (field, field)


# The asset data's signer chosen in the program settings (director or head of the SKPD).
SIGNER = {"align": "center", "lines": ["Mengetahui,", "{{JabatanPenandaTangan}}", "", "", "", "{{PenandaTangan}}",
                                        nip_line("NIPPenandaTangan")]}
PENGURUS = {"align": "center", "lines": ["{{Lokasi}}, {{Date}}", "Pengurus Barang", "", "", "",
                                          "{{PengurusBarang}}", nip_line("NIPPengurusBarang")]}
RUANGAN = {"align": "center", "lines": ["", "Penanggung Jawab Ruangan", "", "", "",
                                         "(................................................)", "NIP."]}


def letterhead(title_lines, sub_lines):
    lines = letterhead_lines() + [{"text": " ", "align": "center", "style": "Default"}]
    lines += [{"text": t, "align": "center", "style": "Title"} for t in title_lines]
    lines += [{"text": t, "align": "center", "style": "Default"} for t in sub_lines]
    lines.append({"text": " ", "align": "center", "style": "Default"})
    return lines


def col(field, caption, width, align="left", fmt=None, total=None):
    c = {"field": field, "caption": caption, "width": width, "align": align}
    if fmt:
        c["format"] = fmt
    if total:
        c["total"] = total
    return c


def money(field, caption, width=30, total="sum"):
    return col(field, caption, width, "right", "number:2", total)


def count(field, caption, width=12, total="sum"):
    return col(field, caption, width, "right", "number:0", total)


NO = col("#", "No", 8, "center")
DATE = "date:dd-MM-yyyy"
YEAR = "year"  # printed as it is, a number in the spreadsheet
GOLONGAN = {"field": "kodegolongan", "header": "Golongan {{kodegolongan}} - {{golongan}}",
            "footer": "Jumlah Golongan {{kodegolongan}} - {{golongan}}", "newPage": False}
# The room's field is not named "ruangan": the variable Ruangan (the room asked for) would stand for it.
ROOM = {"field": "ruangunit", "header": "Ruangan / Unit: {{ruangunit}}", "footer": "Jumlah {{ruangunit}}",
        "newPage": False}
BIDANG = {"field": "kodebidang", "header": "Bidang {{kodebidang}} - {{bidang}}",
          "footer": "Jumlah Bidang {{kodebidang}} - {{bidang}}", "newPage": False}


WIDTH = 330 - 10 - 10  # landscape F4 between the margins


def fit(columns):
    """Narrows the columns in proportion so they add up to no more than the paper's width. Works on
    copies: a column shared by several templates (No) keeps its width for the next one."""
    columns = [dict(c) for c in columns]
    total = sum(c["width"] for c in columns)
    if total > WIDTH:
        for c in columns:
            c["width"] = int(c["width"] * WIDTH / total * 2) / 2
    return columns


def template(title_lines, sub_lines, columns, groups=(), signatures=(SIGNER, PENGURUS), total="Jumlah"):
    columns = fit(columns)
    return {
        "format": "tqr",
        "version": 1,
        "body": "list",
        "title": " ".join(title_lines),
        "paper": {"size": "F4", "orientation": "landscape", "margins": [10, 15, 10, 10]},
        "styles": STYLES,
        "pageHeader": [],
        "pageFooter": [
            {"text": "Dicetak: {{Date}}", "align": "left"},
            {"text": "Halaman {{Page}} dari {{Pages}}", "align": "right"},
        ],
        "reportHeader": letterhead(title_lines, sub_lines),
        "logo": {"field": "Company.Logo", "width": 18},
        "columns": columns,
        "groups": list(groups),
        "totalCaption": total,
        "summary": [],
        "signatures": list(signatures),
        "cellPadding": 1.2,
        "fitWidth": True,
    }


PERIODE = "Keadaan per {{Periode}}"

TEMPLATES = {
    "BukuInventaris": template(
        ["BUKU INVENTARIS"], [PERIODE, "Register: {{Register}}"],
        [NO, col("kodebarang", "Kode Barang", 26), col("nomorregister", "Nomor Register", 16),
         col("nama", "Nama / Jenis Barang", 46), col("merktipe", "Merk / Tipe", 28), col("ukuran", "Ukuran", 18),
         col("bahan", "Bahan", 18), col("tahun", "Tahun Perolehan", 16, "center", YEAR), col("asalusul", "Asal Usul", 24),
         count("jumlah", "Jumlah Barang", 14), money("harga", "Harga (Rp)", 32), col("keterangan", "Keterangan", 40)],
        [GOLONGAN, BIDANG], total="Jumlah Seluruhnya"),
    "BukuInventaris_Rekap": template(
        ["REKAPITULASI BUKU INVENTARIS PER GOLONGAN"], [PERIODE],
        [NO, col("kodegolongan", "Kode Golongan", 22, "center"), col("golongan", "Golongan", 110),
         count("banyak", "Banyak Aset", 30), count("jumlah", "Jumlah Barang", 30), money("harga", "Nilai (Rp)", 50)],
        total="Jumlah Seluruhnya"),
    "KIB_A": template(
        ["KARTU INVENTARIS BARANG (KIB) A", "TANAH"], [PERIODE],
        [NO, col("nama", "Nama / Jenis Barang", 36), col("kodebarang", "Kode Barang", 26),
         col("nomorregister", "Nomor Register", 16), col("luas", "Luas (m²)", 18, "right", "number:0-2"),
         col("tahun", "Tahun Pengadaan", 16, "center", YEAR), col("letakalamat", "Letak / Alamat", 38),
         col("hak", "Status Hak", 16), col("sertifikattanggal", "Tanggal Sertifikat", 20, "center", DATE),
         col("sertifikatnomor", "Nomor Sertifikat", 24), col("penggunaan", "Penggunaan", 24),
         col("asalusul", "Asal Usul", 20), money("harga", "Harga (Rp)", 30), col("keterangan", "Keterangan", 34)]),
    "KIB_B": template(
        ["KARTU INVENTARIS BARANG (KIB) B", "PERALATAN DAN MESIN"], [PERIODE, "Register: {{Register}}"],
        [NO, col("kodebarang", "Kode Barang", 26), col("nama", "Nama / Jenis Barang", 36),
         col("nomorregister", "Nomor Register", 16), col("merktipe", "Merk / Tipe", 28),
         col("ukuran", "Ukuran / CC", 16), col("bahan", "Bahan", 14), col("tahun", "Tahun Pembelian", 14, "center", YEAR),
         col("pabrik", "Nomor Pabrik", 18), col("rangka", "Nomor Rangka", 18), col("mesin", "Nomor Mesin", 18),
         col("polisi", "Nomor Polisi", 16), col("bpkb", "Nomor BPKB", 16), col("asalusul", "Asal Usul", 18),
         count("jumlah", "Jumlah", 11), money("harga", "Harga (Rp)", 28), col("keterangan", "Keterangan", 18)]),
    "KIB_F": template(
        ["KARTU INVENTARIS BARANG (KIB) F", "KONSTRUKSI DALAM PENGERJAAN"], [PERIODE],
        [NO, col("nama", "Nama / Jenis Barang", 36), col("kodebarang", "Kode Barang", 26),
         col("bangunan", "Bangunan (P, SP, D)", 18), col("bertingkat", "Bertingkat / Tidak", 18),
         col("beton", "Beton / Tidak", 14), col("luas", "Luas Lantai (m²)", 16, "right", "number:0-2"),
         col("letakalamat", "Letak / Lokasi Alamat", 40),
         col("sertifikattanggal", "Tanggal Dokumen", 20, "center", DATE), col("sertifikatnomor", "Nomor Dokumen", 22),
         col("tanggalmulai", "Tanggal Mulai", 20, "center", DATE), col("statustanah", "Status Tanah", 26),
         col("asalusul", "Asal Usul Pembiayaan", 20), money("harga", "Nilai Kontrak (Rp)", 28),
         money("nilaitercatat", "Nilai Tercatat (Rp)", 28), col("keterangan", "Keterangan", 24)]),
    "KIR": template(
        ["KARTU INVENTARIS RUANGAN (KIR)"], ["Ruangan: {{Ruangan}}", PERIODE],
        [NO, col("nama", "Nama Barang / Jenis Barang", 40), col("merktipe", "Merk / Model", 28),
         col("noseri", "Nomor Seri Pabrik", 20), col("ukuran", "Ukuran", 14), col("bahan", "Bahan", 16),
         col("tahun", "Tahun Pembelian", 16, "center", YEAR), col("kodebarang", "Kode Barang", 26),
         col("nomorregister", "Nomor Register", 16), count("jumlah", "Jumlah Barang", 14),
         money("harga", "Harga Perolehan (Rp)", 28), count("baik", "Baik (B)", 12),
         count("kurangbaik", "Kurang Baik (KB)", 13), count("rusakberat", "Rusak Berat (RB)", 13),
         col("keterangan", "Keterangan", 24)],
        signatures=(SIGNER, RUANGAN, PENGURUS)),
    "PenyusutanAset": template(
        ["LAPORAN PENYUSUTAN ASET TETAP"], ["Tahun {{Tahun}} (keadaan per {{Periode}})", "Register: {{Register}}"],
        [NO, col("kodebarang", "Kode Barang", 26), col("nomorregister", "Nomor Register", 16),
         col("nama", "Nama / Jenis Barang", 40), col("register", "Daftar", 32), col("tahun", "Tahun Perolehan", 15, "center", YEAR),
         money("harga", "Nilai Perolehan (Rp)", 30), col("tarif", "Tarif (% / Tahun)", 14, "right", "number:0-2"),
         col("masamanfaat", "Umur (Tahun)", 13, "right", "number:0"),
         money("penyusutantahunini", "Penyusutan Tahun Ini (Rp)", 30),
         money("akumulasi", "Akumulasi Penyusutan (Rp)", 30), money("nilaibuku", "Nilai Buku (Rp)", 30)],
        [GOLONGAN], total="Jumlah Seluruhnya"),
    "PenyusutanAset_Rekap": template(
        ["REKAPITULASI PENYUSUTAN PER GOLONGAN"], ["Tahun {{Tahun}} (keadaan per {{Periode}})"],
        [NO, col("kodegolongan", "Kode Golongan", 20, "center"), col("golongan", "Golongan", 80),
         count("banyak", "Banyak Aset", 22), money("harga", "Nilai Perolehan (Rp)", 40),
         money("penyusutantahunini", "Penyusutan Tahun Ini (Rp)", 40),
         money("akumulasi", "Akumulasi Penyusutan (Rp)", 40), money("nilaibuku", "Nilai Buku (Rp)", 40)],
        total="Jumlah Seluruhnya"),
    "BiayaPemeliharaan": template(
        ["LAPORAN BIAYA PEMELIHARAAN ASET"], ["Tahun {{Tahun}}", "Ruangan / Unit: {{Ruangan}}", "Register: {{Register}}"],
        [NO, col("kodebarang", "Kode Barang", 30), col("nomorregister", "Nomor Register", 20),
         col("nama", "Nama / Jenis Barang", 60), col("register", "Daftar", 40),
         count("jumlah", "Banyak Pemeliharaan", 24), money("biaya", "Biaya Pemeliharaan (Rp)", 40)],
        [ROOM], total="Jumlah Seluruhnya"),
    "BiayaPemeliharaan_Rekap": template(
        ["REKAPITULASI BIAYA PEMELIHARAAN PER RUANGAN / UNIT"], ["Tahun {{Tahun}}"],
        [NO, col("ruangunit", "Ruangan / Unit", 110), count("banyak", "Banyak Aset", 30),
         count("jumlah", "Banyak Pemeliharaan", 30), money("biaya", "Biaya Pemeliharaan (Rp)", 50)],
        total="Jumlah Seluruhnya"),
    "AsetDihapus": template(
        ["DAFTAR ASET DIHAPUS"], [PERIODE, "Register: {{Register}}"],
        [NO, col("register", "Register", 30), col("kodebarang", "Kode Barang", 26),
         col("nomorregister", "No. Reg", 16), col("nama", "Nama Barang", 50), money("harga", "Harga (Rp)", 30),
         col("nomorsk", "Nomor SK", 30), col("tanggal", "Tanggal SK", 20, "center", DATE), col("cara", "Cara", 22),
         money("hasil", "Hasil Penjualan (Rp)", 30), col("keterangan", "Keterangan", 40)],
        total="Jumlah Seluruhnya"),
    "JadwalPenyusutan": template(
        ["JADWAL PENYUSUTAN ASET"],
        ["{{nama}} ({{register}}), kode barang {{kodebarang}}, register {{nomorregister}}",
         "Nilai perolehan Rp {{harga | number:2}}, tarif {{tarif | number:0-2}}% per tahun, "
         "tahun perolehan {{tahunperolehan}}"],
        [col("tahun", "Tahun", 20, "center", YEAR), col("masamanfaat", "Umur (Tahun)", 18, "right", "number:0"),
         money("nilaiawal", "Nilai Buku Awal Tahun (Rp)", 45, None),
         money("penyusutantahunini", "Penyusutan Tahun Itu (Rp)", 45),
         money("akumulasi", "Akumulasi Penyusutan (Rp)", 45, None),
         money("nilaibuku", "Nilai Buku Akhir Tahun (Rp)", 45, None)]),
}

# The agenda books: the office's clerk signs, the director acknowledges.
AGENDA_SIGNERS = ({"align": "center", "lines": ["Mengetahui,", "Direktur", "", "", "", "{{Direktur}}",
                                                 nip_line("NIPDirektur")]},
                  {"align": "center", "lines": ["{{Lokasi}}, {{Date}}", "Petugas Agenda", "", "", "",
                                                 "(................................................)"]})
AGENDA_PERIODE = "Periode {{Periode}}"


def irregular(title):
    return template([title, "NOMOR YANG TERLEWATI ATAU DIPAKAI DUA KALI"], [AGENDA_PERIODE],
                    [NO, col("jenis", "Jenis Surat", 90), col("tahun", "Tahun", 20, "center", YEAR),
                     col("keterangan", "Keterangan", 120)], signatures=(), total=None)


TEMPLATES.update({
    "BukuAgendaSuratMasuk": template(
        ["BUKU AGENDA SURAT MASUK"], [AGENDA_PERIODE],
        [NO, col("nomor", "No. Agenda", 20, "center"), col("tglterima", "Tanggal Diterima", 20, "center", DATE),
         col("pengirim", "Pengirim / Asal Surat", 50), col("nomorsurat", "Nomor Surat", 36),
         col("tglsurat", "Tanggal Surat", 20, "center", DATE), col("perihal", "Perihal", 70),
         col("sifat", "Sifat", 16, "center"), col("klasifikasi", "Kode Klasifikasi", 18, "center"),
         col("disposisi", "Disposisi", 24, "center")],
        signatures=AGENDA_SIGNERS, total=None),
    "BukuAgendaSuratMasuk_Selisih": irregular("BUKU AGENDA SURAT MASUK"),
    "BukuAgendaSuratKeluar": template(
        ["BUKU AGENDA SURAT KELUAR"], [AGENDA_PERIODE],
        [NO, col("jenis", "Jenis Surat", 40), col("nomor", "Nomor", 46),
         col("tanggal", "Tanggal", 20, "center", DATE), col("tujuan", "Kepada / Pihak", 60),
         col("perihal", "Perihal / Isi Ringkas", 120)],
        signatures=AGENDA_SIGNERS, total=None),
    "BukuAgendaSuratKeluar_Selisih": irregular("BUKU AGENDA SURAT KELUAR"),
})


def main():
    for name, t in TEMPLATES.items():
        templatefile.write(name, t, __file__)


if __name__ == "__main__":
    main()
