#!/usr/bin/env python3
"""Writes the letter templates resources/report/<base name>.tqr of the printed letters.

The letters share their pieces: the letterhead (scripts/letterhead.py, shared with the other
template writers), the number block with the place and date on the right, the addressee,
the aligned person blocks, the signature blocks and the copies list. This script puts the
pieces together once per letter kind so that they stay alike; an office changes a template in
the program's designer, which keeps its copy in the database and never writes back here.
Run from the repository root: scripts/gen-letter-templates.py
"""
import re

import templatefile
from letterhead import html as letterhead_html

FONT = "Times New Roman"
PX_PER_MM = 96 / 25.4  # rich-text lengths are screen pixels at 96 dpi


class Paper:
    def __init__(self, landscape=False):
        self.landscape = landscape
        self.margins = [20, 15, 20, 15] if landscape else [30, 20, 20, 20]  # left, top, right, bottom
        width = (330 if landscape else 215) - self.margins[0] - self.margins[2]
        self.width_px = int(width * PX_PER_MM)


def p(text, align="left", top=0, bottom=0, size=None, extra=""):
    style = "margin-top:%dpx; margin-bottom:%dpx" % (top, bottom)
    if size:
        style += "; font-size:%spt" % size
    if extra:
        style += "; " + extra
    return '<p align="%s" style="%s">%s</p>' % (align, style, text)


def indented(text, left, style=""):
    """Text moved in from the left margin. A paragraph's own left margin is not scaled to the
    print resolution, a table's is: the text goes into a one-cell table."""
    cell = '<td style="%s">' % style if style else "<td>"
    return ('<table width="95%%" cellspacing="0" cellpadding="0" style="margin-left:%dpx"><tr>%s%s</td></tr></table>'
            % (left, cell, text))


def blank(lines=1):
    return p("&nbsp;") * lines


def letterhead(paper):
    return letterhead_html()


def number_block(rows, date="{{tglterbit | date}}", top=14):
    """Nomor / Sifat / Lampiran / Perihal with the place and date on the right of the first row."""
    html = '<table width="100%%" cellspacing="0" cellpadding="0" style="margin-top:%dpx">' % top
    for i, (label, value) in enumerate(rows):
        right = "{{Lokasi}}, %s" % date if i == 0 and date else ""
        html += ('<tr><td width="75">%s</td><td width="12">:</td><td>%s</td>'
                 '<td width="210" align="right">%s</td></tr>' % (label, value, right))
    return html + "</table>"


def addressee(name, place, top=18):
    return p("Yth. " + name, top=top) + p("di") + indented(place, 40)


def title(text, number="Nomor: {{nomor}}", top=16, size=14):
    html = p("<b><u>%s</u></b>" % text, "center", top=top, size=size)
    if number:
        html += p(number, "center")
    return html


def fields(rows, left=28, top=4, label_px=150):
    """Aligned label : value lines. An employee's name is followed by a NIP line when the
    employee has a NIP."""
    html = '<table width="95%%" cellspacing="0" cellpadding="1" style="margin-top:%dpx; margin-left:%dpx">' % (top, left)
    row = '<tr><td width="%d">%%s</td><td width="12">:</td><td>%%s</td></tr>' % label_px
    for label, value in rows:
        html += row % (label, value)
        field = nip_field(value) if label == "Nama" else None
        if field:
            html += "{{#if %s}}%s{{/if}}" % (field, row % ("NIP", "{{%s | nip}}" % field))
    return html + "</table>"


def para(text, top=10, extra=""):
    return p(text, "justify", top=top, extra=extra)


# The signers whose employee number the letter's data gives as nip<name field>: their NIP is
# printed under the name.
SIGNERS_WITH_NIP = {
    "pembuat", "namaditerangkan", "namamenerangkan", "karyawannama", "karyawanpemohon", "karyawanacc",
    "menyetujuinama", "mengetahuinama", "pihak1nama", "pihak2nama", "kepada", "pengirimnama", "penerimanama",
    "saksi1nama", "saksi2nama", "atasannama", "penanggungjawabnama", "karyawan", "peserta", "pimpinan1",
    "namanotulis", "pejabat",
}


def nip_field(name):
    """The field holding the NIP of the person a name field names (the director's from the
    program settings), or None when the data gives none."""
    m = re.fullmatch(r"\{\{(\w+)\}\}", name)
    if m and m.group(1) in SIGNERS_WITH_NIP:
        return "nip" + m.group(1)
    if name == "{{Direktur}}":
        return "NIPDirektur"
    return None


def nip_line(name):
    """The "NIP. ..." paragraph under a signer's name: only when the signer has a NIP, never a
    bare "NIP." label."""
    field = nip_field(name)
    if not field:
        return ""
    return "{{#if %s}}%s{{/if}}" % (field, p("NIP. {{%s | nip}}" % field, "center"))


def signatures(blocks, top=22, gap_lines=4):
    """Signature blocks side by side. Each block is (heading lines, name, after lines); an empty
    block leaves its column free, so one block in a two-column row sits on the right. Shorter
    headings get blank lines above them, so the names stand on one line. An employee's NIP
    follows the name."""
    width = 100 // len(blocks)
    heads_max = max(len(b[0]) for b in blocks if b)
    html = '<table width="100%%" cellspacing="0" cellpadding="0" style="margin-top:%dpx"><tr>' % top
    for block in blocks:
        html += '<td width="%d%%">' % width
        if block:
            heads, name, after = block
            html += blank(heads_max - len(heads))
            # Headings and the name with its degrees each stay on one line (the columns give
            # way): a wrapped line would push that signer's name and NIP below the others'.
            html += "".join(p(h, "center", extra="white-space:pre") for h in heads)
            html += blank(gap_lines)
            html += p("<b><u>%s</u></b>" % name, "center", extra="white-space:pre")
            html += nip_line(name) + "".join(p(a, "center") for a in after)
        html += "</td>"
    return html + "</tr></table>"


def signature_right(heads, name, after=(), top=22):
    return signatures([None, (heads, name, list(after))], top=top)


def tembusan(field="tembusan"):
    """The copies list; several lines are numbered 1., 2., ..."""
    return p("<u>Tembusan:</u>", top=22) + p("{{%s | numbered}}" % field)


CLOSING = "Demikian atas perhatiannya diucapkan terima kasih."


def closing(sentence, body="isi"):
    """The letter's closing sentence after a body the clerk types: printed only when the body
    does not end with a closing sentence of its own (the "closed" format), so a body written
    complete, as many offices type their letters, does not print two closings."""
    return "{{#if !%s | closed}}%s{{/if}}" % (body, para(sentence))
PLACE_DATE = "{{Lokasi}}, {{tglterbit | date}}"


def carry_gaps(html):
    """The rich-text layout drops the top margin of a paragraph that follows a table with a top
    margin of its own; that table's bottom margin keeps the gap instead."""
    follow = re.compile(r'</table>(?=<p align="\w+" style="margin-top:(\d+)px)')
    pos = 0
    while True:
        m = follow.search(html, pos)
        if not m:
            return html
        start = html.rfind("<table", 0, m.start())
        end = html.index(">", start)
        tag = html[start:end]
        if "margin-top" in tag:
            tag = tag.replace('style="', 'style="margin-bottom:%spx; ' % m.group(1), 1)
        html = html[:start] + tag + html[end:]
        pos = m.end() + len(tag) - (end - start)


def template(title_text, html, landscape=False):
    return {
        "format": "tqr", "version": 1, "body": "document", "title": title_text,
        "paper": {"size": "F4", "orientation": "landscape" if landscape else "portrait",
                  "margins": Paper(landscape).margins},
        "styles": {"Default": {"font": FONT, "size": 12}, "PageFooter": {"font": FONT, "size": 9}},
        "pageHeader": [],
        "pageFooter": [{"text": "Halaman {{Page}} dari {{Pages}}", "align": "right"}],
        "html": "<html><body>" + carry_gaps(html) + "</body></html>",
    }


# ---------------------------------------------------------------------------------------------
# The letters, by template base name.

def surat_biasa(paper):
    return (letterhead(paper)
            + number_block([("Nomor", "{{nomor}}"), ("Sifat", "Biasa"), ("Lampiran", "{{lampiran}}"),
                            ("Perihal", "<b>{{perihal}}</b>")])
            + addressee("{{kepada}}", "{{tempat}}")
            + para("{{isi}}", top=18) + closing(CLOSING)
            + signature_right(["{{jabatan}},"], "{{pembuat}}")
            + tembusan())


def surat_keterangan(paper):
    return (letterhead(paper) + title("SURAT KETERANGAN")
            + para("Yang bertanda tangan di bawah ini:", top=18)
            + fields([("Nama", "{{namamenerangkan}}"), ("Jabatan", "{{jabatanmenerangkan}}"),
                      ("Instansi", "{{NamaPerusahaan}}"), ("Alamat", "{{AlamatPerusahaan}}")])
            + para("menerangkan bahwa:")
            + fields([("Nama", "{{namaditerangkan}}"), ("Jabatan", "{{jabatanditerangkan}}"),
                      ("Unit Kerja", "{{NamaPerusahaan}}")])
            + para("{{maksud}}")
            + para("Demikian surat keterangan ini dibuat dengan sebenarnya untuk dapat dipergunakan "
                   "sebagaimana mestinya.")
            + signature_right([PLACE_DATE, "{{jabatanmenerangkan}},"], "{{namamenerangkan}}"))


def signer_and_person(verb):
    """The signing official, then the person the order or assignment is given to."""
    return (para("Yang bertanda tangan di bawah ini:", top=18)
            + fields([("Nama", "{{namamenerangkan}}"), ("Jabatan", "{{jabatanmenerangkan}}")])
            + para(verb)
            + fields([("Nama", "{{namaditerangkan}}"), ("Jabatan", "{{jabatanditerangkan}}")]))


def surat_perintah(paper):
    return (letterhead(paper) + title("SURAT PERINTAH")
            + signer_and_person("memberi perintah kepada:")
            + fields([("Untuk", "{{untuk}}")], left=0, top=10, label_px=178)
            + para("Demikian surat perintah ini dibuat untuk dilaksanakan dengan penuh tanggung jawab.")
            + signature_right([PLACE_DATE, "{{jabatanmenerangkan}},"], "{{namamenerangkan}}")
            + tembusan())


def leave_heading(subject):
    return (number_block([("Nomor", "{{nomor}}"), ("Lampiran", "-"), ("Perihal", "<b>%s</b>" % subject)])
            + addressee("{{kepada}}", "tempat"))


def applicant():
    return (para("Dengan hormat,", top=18) + para("Yang bertanda tangan di bawah ini:", top=6)
            + fields([("Nama", "{{karyawannama}}"), ("Jabatan", "{{karyawanjabatan}}"), ("Bagian", "{{bagian}}"),
                      ("Alamat", "{{alamat}}"), ("No. Telp", "{{telp}}")]))


def request_signatures():
    return signatures([(["Mengetahui,", "{{mengetahuijabatan}},"], "{{mengetahuinama}}", []),
                       (["Menyetujui,", "{{menyetujuijabatan}},"], "{{menyetujuinama}}", []),
                       ([PLACE_DATE, "Hormat saya,", "Pemohon,"], "{{karyawannama}}", [])])


def permohonan_cuti(paper):
    return (letterhead(paper) + leave_heading("Permohonan Cuti {{jeniscuti}}")
            + applicant().replace("{{alamat}}", "{{alamatpemohon}}")
            + para("dengan ini mengajukan permohonan cuti {{jeniscuti}} selama {{lamacuti}} hari "
                   "untuk keperluan {{keperluan}}, dengan rincian:")
            + fields([("Mulai tanggal", "{{tglmulai | date}}"), ("Sampai dengan tanggal", "{{tglselesai | date}}"),
                      ("Masuk kembali tanggal", "{{tglmasuk | date}}"), ("Alamat selama cuti", "{{alamatcuti}}"),
                      ("Telp. selama cuti", "{{telpcuti}}"),
                      ("Tugas diwakilkan kepada", "{{perwakilannama}}"), ("Jabatan", "{{perwakilanjabatan}}")],
                     label_px=190)
            + para("Cuti lain dalam tahun yang sama:")
            + indented("{{cutilain}}", 30, "white-space:pre-wrap")
            + para("Demikian permohonan ini saya sampaikan, atas perkenannya diucapkan terima kasih.")
            + request_signatures())


def balasan_cuti(paper):
    return (letterhead(paper)
            + number_block([("Nomor", "{{nobalasan}}"), ("Lampiran", "-"),
                            ("Perihal", "<b>Balasan Permohonan Cuti</b>")], date="{{terbitbalasan | date}}")
            + addressee("{{karyawanpemohon}}", "tempat")
            + para("Dengan hormat,", top=18)
            + para("Menanggapi surat permohonan cuti Saudara nomor {{nopermohonan}}, dengan ini diberikan "
                   "cuti {{jeniscuti}} kepada:", top=6)
            + fields([("Nama", "{{karyawanpemohon}}"), ("Jabatan", "{{karyawanjabatanpemohon}}"),
                      ("Alamat", "{{alamatpemohon}}"), ("Keperluan", "{{keperluan}}"),
                      ("Lama cuti", "{{lamacuti}} hari"), ("Mulai tanggal", "{{tglmulai | date}}"),
                      ("Sampai dengan tanggal", "{{tglselesai | date}}"),
                      ("Masuk kembali tanggal", "{{tglmasuk | date}}")], label_px=190)
            + para("Cuti lain dalam tahun yang sama:")
            + indented("{{cutilain}}", 30, "white-space:pre-wrap")
            + para("Selama menjalankan cuti, tugas Saudara diserahkan kepada pegawai yang ditunjuk. "
                   "Setelah cuti berakhir Saudara wajib masuk kembali dan melapor kepada atasan langsung.")
            + para(CLOSING)
            + signature_right(["{{Lokasi}}, {{terbitbalasan | date}}", "{{jabatanacc}},"], "{{karyawanacc}}"))


def permohonan_ijin(paper):
    return (letterhead(paper) + leave_heading("Permohonan Izin")
            + applicant()
            + para("dengan ini mengajukan permohonan izin untuk keperluan {{jenisijin}}, dengan rincian:")
            + fields([("Mulai tanggal", "{{tglmulai | date}}"), ("Sampai dengan tanggal", "{{tglselesai | date}}"),
                      ("Masuk kembali tanggal", "{{tglmasuk | date}}"), ("Alamat selama izin", "{{alamatcuti}}"),
                      ("Telp. selama izin", "{{telpcuti}}")], label_px=190)
            + para("Demikian permohonan ini saya sampaikan, atas perkenannya diucapkan terima kasih.")
            + request_signatures())


def surat_kuasa(paper):
    return (letterhead(paper) + title("SURAT KUASA")
            + para("Yang bertanda tangan di bawah ini:", top=18)
            + fields([("Nama", "{{pihak1nama}}"), ("NIK/KTP", "{{pihak1ktp}}"), ("Jabatan", "{{pihak1jabatan}}"),
                      ("Alamat", "{{pihak1alamat}}")])
            + para("selanjutnya disebut <b>PEMBERI KUASA</b>, dengan ini memberi kuasa kepada:")
            + fields([("Nama", "{{pihak2nama}}"), ("NIK/KTP", "{{pihak2ktp}}"), ("Jabatan", "{{pihak2jabatan}}"),
                      ("Alamat", "{{pihak2alamat}}")])
            + para("selanjutnya disebut <b>PENERIMA KUASA</b>.")
            + p("<b>KHUSUS</b>", "center", top=10)
            + para("{{isi}}")
            + closing("Demikian surat kuasa ini dibuat untuk dipergunakan sebagaimana mestinya.")
            + signatures([(["Penerima Kuasa,"], "{{pihak2nama}}", []),
                          ([PLACE_DATE, "Pemberi Kuasa,"], "{{pihak1nama}}", [])]))


def event_block(date_field, place, rows_after=()):
    """The event's day, date, time and place (and more rows) in an aligned, indented block."""
    return fields([("Hari/tanggal", "{{namahari}}, {{%s | date}}" % date_field),
                   ("Waktu", "{{%s | date:HH.nn}} WIB s.d. selesai" % date_field), ("Tempat", place)]
                  + list(rows_after), left=56, top=8, label_px=150)


def undangan(paper):
    return (letterhead(paper)
            + number_block([("Nomor", "{{nomor}}"), ("Lampiran", "{{lampiran}}"), ("Perihal", "<b>{{perihal}}</b>")])
            + addressee("{{kepada}}", "tempat")
            + para("{{pembukaan}}", top=18)
            + event_block("tglacara", "{{tempatacara}}", [("Acara", "{{acara}}")])
            + para("{{penutup}}")
            + signature_right(["{{jabatan}},"], "{{pembuat}}")
            + tembusan())


def panggilan(paper):
    return (letterhead(paper)
            + number_block([("Nomor", "{{nomor}}"), ("Sifat", "{{sifat}}"), ("Lampiran", "{{lampiran}}"),
                            ("Perihal", "<b>{{perihal}}</b>")])
            + addressee("Sdr. {{kepada}}<br/>{{jabatankepada}}", "{{instansitujuan}}")
            + para("Dengan hormat,", top=18)
            + para("Bersama ini diminta kehadiran Saudara pada:", top=6)
            + event_block("tglacara", "{{tempatacara}}",
                          [("Menghadap kepada", "{{menghadapkepada}}"), ("Alamat", "{{menghadapalamat}}"),
                           ("Keperluan", "{{untuk}}")])
            + para("Demikian untuk menjadi perhatian dan dilaksanakan.")
            + signature_right(["{{jabatan}},"], "{{pembuat}}")
            + tembusan())


def memorandum(paper):
    return (letterhead(paper) + title("MEMORANDUM", number=None)
            + fields([("Kepada", "{{kepada}}"), ("Jabatan", "{{jabatankepada}}"), ("Dari", "{{jabatanpembuat}}"),
                      ("Nomor", "{{nomor}}"), ("Tanggal", "{{tglterbit | date}}")], left=0, top=16, label_px=90)
            + '<hr/>'
            + para("{{isi}}", top=6)
            + closing(CLOSING)
            + signature_right(["{{jabatanpembuat}},"], "{{pembuat}}")
            + tembusan())


def pengumuman(paper):
    return (letterhead(paper) + title("PENGUMUMAN")
            + p("TENTANG", "center", top=8) + p("<b>{{tentang | upper}}</b>", "center")
            + para("{{isi}}", top=18)
            + closing("Demikian pengumuman ini untuk diketahui dan dilaksanakan sebagaimana mestinya.")
            + signature_right([PLACE_DATE, "{{jabatanpembuat}},"], "{{pembuat}}"))


def berita_acara(paper):
    return (letterhead(paper) + title("BERITA ACARA", number=None)
            + p("<b>{{judul | upper}}</b>", "center") + p("Nomor: {{nomor}}", "center")
            + para("Pada hari ini {{tglterbit | date:dddd}} tanggal {{tglterbit | date}}, yang bertanda tangan "
                   "di bawah ini menerangkan hal-hal sebagai berikut:", top=18)
            + para("{{isi}}")
            + closing("Demikian berita acara ini dibuat dengan sebenarnya untuk dapat dipergunakan sebagaimana "
                      "mestinya.")
            + signatures([(["Saksi I,", "{{saksi1jabatan}}"], "{{saksi1nama}}", []),
                          ([PLACE_DATE, "Saksi II,", "{{saksi2jabatan}}"], "{{saksi2nama}}", [])])
            + signatures([(["Penanggung Jawab,", "{{penanggungjawabjabatan}}"], "{{penanggungjawabnama}}", []),
                          (["Mengetahui,", "{{atasanjabatan}}"], "{{atasannama}}", [])], top=18))


def rekomendasi(paper):
    return (letterhead(paper) + title("SURAT REKOMENDASI")
            + p("TENTANG", "center", top=8) + p("<b>{{judul | upper}}</b>", "center")
            + para("Yang bertanda tangan di bawah ini:", top=18)
            + fields([("Nama", "{{pembuat}}"), ("Jabatan", "{{jabatanpembuat}}"), ("Instansi", "{{NamaPerusahaan}}")])
            + para("dengan ini memberikan rekomendasi sebagai berikut:")
            + para("{{isi}}", top=6)
            + closing("Demikian rekomendasi ini dibuat untuk dapat dipergunakan sebagaimana mestinya.")
            + signature_right([PLACE_DATE, "{{jabatanpembuat}},"], "{{pembuat}}"))


def sertifikat(paper):
    return (letterhead(paper)
            + p("<b>SERTIFIKAT</b>", "center", top=34, size=32)
            + p("Nomor: {{nomor}}", "center", top=2)
            + p("diberikan kepada:", "center", top=26, size=14)
            + p("<b>{{peserta}}</b>", "center", top=10, size=24)
            + p("{{jabatanperserta}}", "center", top=2, size=14)
            + p("{{isi}}", "center", top=22, size=14)
            + p("Fasilitator: {{fasilitator}}", "center", top=10, size=14)
            + signatures([None, None, ([PLACE_DATE, "{{jabatanpembuat}},"], "{{pembuat}}", [])], top=30))


def pernyataan(paper):
    return (letterhead(paper) + title("SURAT PERNYATAAN", number=None)
            + p("<b>{{judul | upper}}</b>", "center") + p("Nomor: {{nomor}}", "center")
            + para("Yang bertanda tangan di bawah ini:", top=18)
            + fields([("Nama", "{{pembuat}}"), ("Jabatan", "{{jabatanpembuat}}"), ("Instansi", "{{NamaPerusahaan}}")])
            + para("dengan ini menyatakan:")
            + para("{{isi}}", top=6)
            + closing("Demikian surat pernyataan ini dibuat dengan sebenarnya dan penuh tanggung jawab.")
            + signatures([(["Mengetahui,", "{{jabatanpejabat}},"], "{{pejabat}}", []),
                          ([PLACE_DATE, "Yang membuat pernyataan,"], "{{pembuat}}", [])]))


def surat_tugas(paper):
    return (letterhead(paper) + title("SURAT TUGAS")
            + signer_and_person("memberi tugas kepada:")
            + para("untuk melaksanakan tugas:")
            + fields([("Acara", "{{acara}}"), ("Hari/tanggal", "{{namahari}}, {{tanggalacara | date}}"),
                      ("Waktu", "{{tanggalacara | date:HH.nn}} WIB s.d. selesai"), ("Tempat", "{{tempat}}")])
            + para("Demikian surat tugas ini dibuat untuk dilaksanakan dengan penuh tanggung jawab dan "
                   "melaporkan hasilnya kepada pemberi tugas.")
            + signature_right([PLACE_DATE, "{{jabatanmenerangkan}},"], "{{namamenerangkan}}"))


def nip_after(name_field):
    """A line break and "NIP. ..." after a name inside a cell, when the person has a NIP."""
    return "{{#if nip%s}}<br/>NIP. {{nip%s | nip}}{{/if}}" % (name_field, name_field)


def perjalanan_dinas(paper):
    rows = [
        ("1.", "Pejabat yang memberi perintah", "{{jabatanmenerangkan}}<br/>{{namamenerangkan}}"
         + nip_after("namamenerangkan")),
        ("2.", "Nama pegawai yang diperintah", "{{namaditerangkan}}" + nip_after("namaditerangkan")),
        ("3.", "Jabatan", "{{jabatanditerangkan}}"),
        ("4.", "Maksud perjalanan dinas", "{{acara}}"),
        ("5.", "Tempat kegiatan", "{{tempat}}"),
        ("6.", "Hari/tanggal kegiatan", "{{namahari}}, {{tanggalacara | date}}"),
        ("7.", "a. Tempat berangkat<br/>b. Tempat tujuan", "a. {{tempatberangkat}}<br/>b. {{tempattujuan}}"),
        ("8.", "a. Tanggal berangkat<br/>b. Tanggal tiba", "a. {{tanggalberangkat | date}}<br/>b. {{tanggaltujuan | date}}"),
        ("9.", "Keterangan lain-lain", "&nbsp;"),
    ]
    table = '<table width="100%" border="1" cellspacing="0" cellpadding="4" style="margin-top:14px">'
    for no, label, value in rows:
        table += '<tr><td width="30" align="center">%s</td><td width="38%%">%s</td><td>%s</td></tr>' % (no, label, value)
    table += "</table>"
    return (letterhead(paper) + title("SURAT PERINTAH PERJALANAN DINAS") + table
            + signatures([None, (["Dikeluarkan di {{Lokasi}}", "pada tanggal {{tglterbit | date}}",
                                  "{{jabatanmenerangkan}},"], "{{namamenerangkan}}", [])]))


# ---------------------------------------------------------------------------------------------
# Letters with lines: one dataset row per line (item, attendee, report line), the letter's own
# columns repeated on every row. The lines go into {{#repeat}} blocks; {{#}} numbers them.

def ruled_table(columns, repeat="", top=12):
    """A table with grid lines whose header row is printed again on every page it runs over.
    columns: (caption, width in percent, cell text, cell alignment)."""
    html = ('<table width="100%%" border="1" cellspacing="0" cellpadding="4" style="margin-top:%dpx"><thead><tr>'
            % top)
    html += "".join('<th width="%d%%" align="center" valign="middle">%s</th>' % (w, c) for c, w, _, _ in columns)
    html += "</tr></thead>{{#repeat %s}}<tr>" % repeat if repeat else "</tr></thead>{{#repeat}}<tr>"
    html += "".join('<td valign="top" align="%s">%s</td>' % (a, cell) for _, _, cell, a in columns)
    return html + "</tr>{{/repeat}}</table>"


def numbered_lines(field, repeat, top=4):
    """Numbered lines, the text hanging after its number."""
    return ('<table width="100%%" cellspacing="0" cellpadding="1" style="margin-top:%dpx; margin-left:20px">'
            '{{#repeat %s}}<tr><td width="28" valign="top">{{#}}.</td><td valign="top" align="justify">{{%s}}</td></tr>'
            '{{/repeat}}</table>' % (top, repeat, field))


def heading(text, top=16):
    return p("<b>%s</b>" % text, top=top)


def surat_pengantar(paper):
    addressee_right = ('<table width="100%" cellspacing="0" cellpadding="0" style="margin-top:14px"><tr>'
                       '<td width="55%"></td><td>' + p(PLACE_DATE) + p("Kepada", top=10) + p("Yth. {{kepada}}")
                       + p("di") + indented("tempat", 40) + "</td></tr></table>")
    items = ruled_table([("No", 8, "{{#}}", "center"), ("Jenis yang Dikirim", 40, "{{jenis}}", "left"),
                         ("Banyaknya", 17, "{{banyaknya | number:0-4}}", "center"),
                         ("Keterangan", 35, "{{keterangan}}", "left")], repeat="idx")
    return (letterhead(paper) + addressee_right + title("SURAT PENGANTAR", top=18)
            + para("Bersama ini kami kirimkan barang/ berkas sebagaimana tersebut di bawah ini:", top=14)
            + items
            + para("Mohon diterima dengan baik dan tanda terimanya dikembalikan kepada kami. " + CLOSING)
            + signatures([(["Diterima tanggal {{tglterima | date}}", "Yang Menerima,", "{{penerimajabatan}}"],
                           "{{penerimanama}}", []),
                          (["Yang Mengirim,", "{{pengirimjabatan}}"], "{{pengirimnama}}", [])]))


# The signature column of an attendance list: odd rows sign on the left half, even rows on the
# right half, so that neighbours do not sign over each other.
# A line of room to sign in above the dotted place.
SIGN_DOTS = "{{#}}. ............"
SIGN_PLACE = (p("&nbsp;") + "{{#if # | mod:2=1}}" + p(SIGN_DOTS, "left") + "{{/if}}"
              "{{#if # | mod:2=0}}" + p(SIGN_DOTS, "right") + "{{/if}}")


def daftar_hadir(meeting, columns):
    def build(paper):
        table = ruled_table([("No", 7, "{{#}}", "center")] + columns + [("Tanda Tangan", 30, SIGN_PLACE, "left")])
        return (letterhead(paper)
                + p("<b>DAFTAR HADIR</b>", "center", top=16, size=14) + p("<b>%s</b>" % meeting, "center")
                + p("Nomor: {{nomor}}", "center")
                + fields([("Hari/tanggal", "{{namahari}}, {{tglterbit | date}}"),
                          ("Waktu", "{{tglterbit | date:HH.nn}} WIB s.d. selesai"), ("Tempat", "{{tempat}}"),
                          ("Acara", "{{agenda}}")], left=0, top=14, label_px=110)
                + table
                + signature_right([PLACE_DATE, "Mengetahui,", "Direktur,"], "{{Direktur}}", top=18))
    return build


def notulen(paper):
    return (letterhead(paper) + title("NOTULEN RAPAT", number=None)
            + p("<b>{{judul | upper}}</b>", "center") + p("Nomor: {{nomor}}", "center")
            + fields([("Hari/tanggal", "{{namahari}}, {{tglterbit | date}}"),
                      ("Waktu", "{{tglterbit | date:HH.nn}} WIB s.d. selesai"), ("Tempat", "{{tempat}}"),
                      ("Pimpinan Rapat", "{{pimpinan1}}")], left=0, top=16)
            .replace("</table>", "{{#if pimpinan2}}<tr><td>Pimpinan Rapat II</td><td>:</td><td>{{pimpinan2}}</td></tr>"
                     "{{/if}}<tr><td>Notulis</td><td>:</td><td>{{namanotulis}}</td></tr>"
                     "<tr><td valign=\"top\">Peserta</td><td valign=\"top\">:</td><td>{{namaanggota}}</td></tr></table>")
            + heading("Hasil Rapat:")
            + indented("{{catatan}}", 20, "white-space:pre-wrap")
            + signatures([(["Pimpinan Rapat,"], "{{pimpinan1}}", []), ([PLACE_DATE, "Notulis,"], "{{namanotulis}}", [])]))


def lembar_disposisi(paper):
    def cell(label, value, span=1, height=""):
        attrs = ' colspan="%d"' % span if span > 1 else ""
        if height:
            attrs += ' height="%d"' % height
        return '<td valign="top"%s>%s</td>' % (attrs, p("<b>%s</b>" % label) + p(value, extra="white-space:pre-wrap"))

    form = ('<table width="100%" border="1" cellspacing="0" cellpadding="6" style="margin-top:14px">'
            '<tr>' + cell("Surat dari:", "{{asalsurat}}") + cell("Diterima tanggal:", "{{tglterima | date}}") + '</tr>'
            '<tr>' + cell("Nomor Surat:", "{{nomorsurat}}") + cell("Tanggal Surat:", "{{tglsurat | date}}") + '</tr>'
            '<tr>' + cell("No. Agenda:", "{{noagenda}}") + cell("Sifat:", "{{sifat}}") + '</tr>'
            '<tr>' + cell("Indeks / Kode:", "{{indeks}} / {{kode}}") + cell("No. Urut:", "{{nourut}}") + '</tr>'
            '<tr>' + cell("Perihal/ Isi Ringkas:", "{{isiringkas}}", span=2) + '</tr>'
            '<tr>' + cell("Lampiran:", "{{lampiran}}") + cell("Tanggal Penyelesaian:", "{{tglpenyelesaian | date}}") + '</tr>'
            '<tr>' + cell("Diteruskan kepada:", "{{karyawan}}", height=180)
            + cell("Informasi/ Instruksi:", "{{informasi}}") + '</tr>'
            '<tr>' + cell("Catatan:", "{{catatan}}", span=2, height=110) + '</tr></table>')
    form = form.replace('<td valign="top">', '<td width="50%" valign="top">', 2)
    return (letterhead(paper) + title("LEMBAR DISPOSISI") + form
            + signature_right([PLACE_DATE, "Direktur,"], "{{Direktur}}", top=18))


def hasil_rapat(paper):
    return (letterhead(paper) + title("LAPORAN HASIL RAPAT/ PERTEMUAN/ PELATIHAN")
            + para("Yang bertanda tangan di bawah ini:", top=18)
            + fields([("Nama", "{{namaditerangkan}}"), ("Jabatan", "{{jabatanditerangkan}}")])
            + para("melaporkan hasil kegiatan sebagai berikut:")
            + fields([("Materi", "{{agenda}}"), ("Hari/tanggal", "{{namahari}}, {{tglacara | date}}"),
                      ("Waktu", "{{tglacara | date:HH.nn}} WIB s.d. selesai"), ("Tempat", "{{tempat}}")])
            + heading("I. HASIL LAPORAN") + numbered_lines("hasillaporan", "jenis=1")
            + heading("II. TINDAK LANJUT") + numbered_lines("hasillaporan", "jenis=2")
            + para("Demikian laporan ini dibuat untuk dapat dipergunakan sebagaimana mestinya.", top=14)
            + signatures([(["Mengetahui,", "{{jabatanmenerangkan}},"], "{{namamenerangkan}}", []),
                          ([PLACE_DATE, "Yang melaporkan,", "{{jabatanditerangkan}},"], "{{namaditerangkan}}", [])]))


def surat_masuk(paper):
    return (letterhead(paper) + title("LEMBAR SURAT MASUK", number="No Agenda: {{nomor}}")
            + fields([("Tanggal Diterima", "{{tglterima | date}}"), ("Pengirim", "{{pengirim}}"),
                      ("Nomor Surat", "{{nomorsurat}}"), ("Tanggal Surat", "{{tglsurat | date}}"),
                      ("Sifat", "{{sifat}}"), ("Kode Klasifikasi", "{{klasifikasi}}"), ("Perihal", "{{perihal}}"),
                      ("Berkas Pindaian", "{{berkas_nama}}")], top=18))


LETTERS = [
    ("a_suratbiasa", "Surat Biasa", surat_biasa, False),
    ("b_suratketerangan", "Surat Keterangan", surat_keterangan, False),
    ("c_suratperintah", "Surat Perintah", surat_perintah, False),
    ("d_permohononancuti", "Surat Permohonan Cuti", permohonan_cuti, False),
    ("e_balasanpermohononancuti", "Surat Balasan Permohonan Cuti", balasan_cuti, False),
    ("f_permohononanijin", "Surat Permohonan Izin", permohonan_ijin, False),
    ("g_suratkuasa", "Surat Kuasa", surat_kuasa, False),
    ("h_suratundangan", "Surat Undangan", undangan, False),
    ("i_suratpanggilan", "Surat Panggilan", panggilan, False),
    ("j_memorandum", "Memorandum", memorandum, False),
    ("k_pengumuman", "Pengumuman", pengumuman, False),
    ("o_beritaacara", "Berita Acara", berita_acara, False),
    ("q_rekomendasi", "Rekomendasi", rekomendasi, False),
    ("s_sertifikasipelatihan", "Sertifikat Pelatihan", sertifikat, True),
    ("t_suratpernyataan", "Surat Pernyataan", pernyataan, False),
    ("surattugas", "Surat Tugas", surat_tugas, False),
    ("suratperjalanandinas", "Surat Perintah Perjalanan Dinas", perjalanan_dinas, False),
    ("m_suratpengantar", "Surat Pengantar", surat_pengantar, False),
    ("r_daftarhadirdireksi", "Daftar Hadir Rapat Direksi", daftar_hadir(
        "RAPAT DIREKSI", [("Nama", 35, "{{karyawan}}", "left"), ("Jabatan", 28, "{{jabatan}}", "left")]), False),
    ("r_daftarhadirkaryawan", "Daftar Hadir Rapat Karyawan", daftar_hadir(
        "RAPAT KARYAWAN", [("Nama", 27, "{{karyawan}}", "left"), ("Jabatan", 19, "{{jabatan}}", "left"),
                           ("Unit Kerja", 17, "{{bagian}}", "left")]), False),
    ("r_daftarhadirtamudariluar", "Daftar Hadir Tamu dari Luar Instansi", daftar_hadir(
        "TAMU DARI LUAR INSTANSI", [("Nama", 20, "{{bagian}}", "left"),
                                    ("Jabatan/ Instansi", 25, "{{instansiluar}}", "left"),
                                    ("No. Telp", 18, "{{notelp}}", "left")]), False),
    ("r_daftarhadirwarga", "Daftar Hadir Pertemuan dengan Masyarakat", daftar_hadir(
        "PERTEMUAN DENGAN MASYARAKAT UMUM", [("Nama", 19, "{{bagian}}", "left"), ("Alamat", 26, "{{alamat}}", "left"),
                                             ("No. Telp", 18, "{{notelp}}", "left")]), False),
    ("s1_notulen", "Notulen Rapat", notulen, False),
    ("n_lembardisposisi", "Lembar Disposisi", lembar_disposisi, False),
    ("hasilrapatpertemuanpelatihan", "Laporan Hasil Rapat/ Pertemuan/ Pelatihan", hasil_rapat, False),
    ("surat_masuk", "Lembar Surat Masuk", surat_masuk, False),
]

if __name__ == "__main__":
    for base, caption, build, landscape in LETTERS:
        templatefile.write(base, template(caption, build(Paper(landscape)), landscape), __file__)
