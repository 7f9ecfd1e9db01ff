#!/usr/bin/env python3
"""Writes the templates of the printed regulations, decisions, instructions, circulars, standard
operating procedures and agreements: resources/report/Adm_Reg_1.tqr ... Adm_Reg_6.tqr.

The documents share their pieces: the letterhead (scripts/letterhead.py, shared with the other
template writers), the centred heading, the
label / colon / points blocks with hanging indents (Menimbang a., b.; Mengingat 1., 2.; the
dictums KESATU, KEDUA), and the "Ditetapkan di" signature block with the director's name and
NIP. The procedure is the bordered accreditation table whose first rows (<thead>) repeat on
every page. An office changes a template in the program's designer; its copy is kept in the
database and never written back here.
Run from the repository root:
scripts/gen-regulation-templates.py
"""
import re

import templatefile
from letterhead import html as letterhead_html

REG_MARGINS = [30, 20, 20, 20]

def letterhead():
    return letterhead_html() + '\n'

def centre(text, top=0, bottom=0, bold=True):
    st = ['margin-top:%dpx' % top, 'margin-bottom:%dpx' % bottom]
    if bold: st.append('font-weight:bold')
    return '<p align="center" style="%s;">%s</p>\n' % ('; '.join(st), text)

def heading(kind_title):
    return (centre(kind_title + ' {{NamaPerusahaan | upper}}', top=14)
            + centre('NOMOR {{Nota.nomor}}')
            + centre('TENTANG', top=10)
            + centre('{{Nota.judul | upper}}'))

LABEL_W, COLON_W, TEXT_W = 21, 3, 76

def labelled_table(rows_html):
    return ('<table width="100%" cellspacing="0" cellpadding="2" style="margin-bottom:6px;">' + rows_html + '</table>\n')

def label_row(label, content, bold_content=False):
    c = '<b>%s</b>' % content if bold_content else content
    return ('<tr><td width="%d%%" valign="top">%s</td><td width="%d%%" valign="top" align="center">:</td>'
            '<td width="%d%%" valign="top" align="justify">%s</td></tr>' % (LABEL_W, label, COLON_W, TEXT_W, c))

def points(number_format):
    """The group's lines as numbered points with a hanging indent: {{#}} is the line's place in
    its group, shown through the format ("letter": a, b, c) or as it is (1, 2, 3)."""
    number = '{{# | ' + number_format + '}}' if number_format else '{{#}}'
    return ('<table width="100%" cellspacing="0" cellpadding="0">{{#repeat}}'
            '<tr><td width="6%" valign="top">' + number + '.</td>'
            '<td width="94%" valign="top" align="justify">{{keterangan}}</td></tr>{{/repeat}}</table>')


def section(jenis, label, fmt):
    return ('{{#group jenis=' + jenis + '}}\n' + labelled_table(label_row(label, points(fmt))) + '{{/group}}\n')

def considerations():
    return (section('menimbang', 'Menimbang', 'letter') + section('mengingat', 'Mengingat', ''))

def director_nip(align=''):
    """The "NIP. ..." line under the director's name: the number of the company profile, grouped
    8-6-1-3 when it is 18 bare digits, as typed otherwise; no line at all without a number."""
    attr = ' align="%s"' % align if align else ''
    return '{{#if NIPDirektur}}<p' + attr + '>NIP. {{NIPDirektur | nip}}</p>{{/if}}'

def signature(date_field, position='DIREKTUR {{NamaPerusahaan | upper}},', place='Ditetapkan di'):
    """The place and date block and the director's signature; an instruction is issued
    ("Dikeluarkan di"), a regulation or decision laid down ("Ditetapkan di")."""
    return ('<table width="100%" cellspacing="0" cellpadding="0" style="margin-top:20px;">'
            '<tr><td width="50%"></td><td width="50%">'
            '<table cellspacing="0" cellpadding="0">'
            '<tr><td>' + place + '</td><td>&nbsp;:&nbsp;</td><td>{{Lokasi}}</td></tr>'
            '<tr><td>pada tanggal</td><td>&nbsp;:&nbsp;</td><td>{{Nota.' + date_field + ' | date}}</td></tr></table>'
            '<p style="margin-top:10px; font-weight:bold;">' + position + '</p>'
            '<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>'
            '<p style="font-weight:bold;"><u>{{Direktur}}</u></p>'
            + director_nip() +
            '</td></tr></table>\n')

def regulation_body(kind):
    h = letterhead()
    if kind == 2:
        h += heading('PERATURAN DIREKTUR')
    elif kind == 3:
        h += heading('KEPUTUSAN DIREKTUR')
    else:
        h += heading('INSTRUKSI DIREKTUR')
    h += centre('DENGAN RAHMAT TUHAN YANG MAHA ESA', top=14) if kind != 4 else ''
    h += centre('DIREKTUR {{NamaPerusahaan | upper}},', top=10, bottom=10)
    h += considerations()
    if kind == 2:
        h += centre('MEMUTUSKAN:', top=12, bottom=8)
        h += labelled_table(label_row('Menetapkan', 'PERATURAN DIREKTUR {{NamaPerusahaan | upper}} TENTANG {{Nota.judul | upper}}.', True))
        h += ('{{#group jenis=menetapkan}}{{#repeat}}\n'
              '<p align="center" style="margin-top:10px; font-weight:bold;">Pasal {{#}}</p>\n'
              '<p align="justify">{{keterangan}}</p>\n{{/repeat}}{{/group}}\n')
    elif kind == 3:
        h += centre('MEMUTUSKAN:', top=12, bottom=8)
        rows = label_row('Menetapkan', 'KEPUTUSAN DIREKTUR {{NamaPerusahaan | upper}} TENTANG {{Nota.judul | upper}}.', True)
        h += ('<table width="100%" cellspacing="0" cellpadding="2">' + rows +
              '{{#group jenis=menetapkan}}{{#repeat}}' + label_row('{{# | ordinal}}', '{{keterangan}}') +
              '{{/repeat}}{{/group}}</table>\n')
    else:
        h += centre('MENGINSTRUKSIKAN:', top=12, bottom=8)
        h += section('kepada', 'Kepada', '')
        h += ('{{#group jenis=menginstruksikan}}<table width="100%" cellspacing="0" cellpadding="2">'
              + label_row('Untuk', '') +
              '{{#repeat}}' + label_row('{{# | ordinal}}', '{{keterangan}}') + '{{/repeat}}</table>{{/group}}\n')
    h += signature('tgldibuat', place='Dikeluarkan di' if kind == 4 else 'Ditetapkan di')
    return h

def circular_body():
    h = letterhead()
    h += centre('SURAT EDARAN DIREKTUR {{NamaPerusahaan | upper}}', top=14)
    h += centre('NOMOR {{Nota.nomor}}')
    h += centre('TENTANG', top=10)
    h += centre('{{Nota.judul | upper}}', bottom=14)
    h += '<p align="justify" style="line-height:115%;">{{Nota.isi}}</p>\n'
    h += signature('tgldibuat')
    return h

def party(n, word):
    p = 'Nota.pihak%d' % n
    rows = ''
    for i, (lab, f) in enumerate([('Nama', 'nama'), ('NIK/ KTP', 'ktp'), ('Warga Negara', 'wn'), ('Pekerjaan', 'pekerjaan'), ('Alamat', 'alamat')]):
        num = '%d.' % n if i == 0 else ''
        val = '<b>{{%s%s}}</b>' % (p, f) if f == 'nama' else '{{%s%s}}' % (p, f)
        rows += ('<tr><td width="5%%" valign="top">%s</td><td width="20%%" valign="top">%s</td>'
                 '<td width="3%%" valign="top" align="center">:</td><td width="72%%" valign="top">%s</td></tr>' % (num, lab, val))
    rows += ('<tr><td></td><td colspan="3" align="justify">selanjutnya disebut <b>PIHAK %s</b>.</td></tr>' % word)
    return '<table width="100%" cellspacing="0" cellpadding="2" style="margin-top:6px;">' + rows + '</table>\n'

def sign_pair(left_title, left_name, right_title, right_name):
    cell = lambda t, n: ('<td width="50%%" align="center" valign="top"><p align="center" style="font-weight:bold;">%s</p>'
                         '<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>'
                         '<p align="center" style="font-weight:bold;"><u>%s</u></p></td>' % (t, n))
    return ('<table width="100%" cellspacing="0" cellpadding="0" style="margin-top:16px;"><tr>'
            + cell(left_title, left_name) + cell(right_title, right_name) + '</tr></table>\n')

def agreement_body():
    h = letterhead()
    h += centre('PERJANJIAN', top=14)
    h += centre('TENTANG')
    h += centre('{{Nota.judul | upper}}')
    h += centre('NOMOR {{Nota.nomor}}', bottom=12)
    h += ('<p align="justify">Pada hari ini {{Nota.namahari}} tanggal {{Nota.terbilangtglterbit | lower}} '
          'bulan {{Nota.namabulan}} tahun {{Nota.terbilangtahunterbit | lower}} ({{Nota.tglterbit | date:dd-MM-yyyy}}), '
          'bertempat di {{Nota.tempat}}, kami yang bertanda tangan di bawah ini:</p>\n')
    h += party(1, 'PERTAMA')
    h += party(2, 'KEDUA')
    h += ('<p align="justify" style="margin-top:8px;"><b>PIHAK PERTAMA</b> dan <b>PIHAK KEDUA</b> yang selanjutnya '
          'bersama-sama disebut <b>PARA PIHAK</b> sepakat mengadakan perjanjian dengan ketentuan sebagai berikut:</p>\n')
    h += '<p align="justify" style="margin-top:8px; line-height:115%;">{{Nota.isi}}</p>\n'
    # The closing sentence only when the typed text does not end with one of its own.
    h += ('{{#if !Nota.isi | closed}}<p align="justify" style="margin-top:8px;">Demikian perjanjian ini dibuat dan '
          'ditandatangani oleh <b>PARA PIHAK</b> di {{Nota.tempat}} pada hari dan tanggal tersebut di atas.</p>'
          '{{/if}}\n')
    h += sign_pair('PIHAK PERTAMA,', '{{Nota.pihak1nama}}', 'PIHAK KEDUA,', '{{Nota.pihak2nama}}')
    h += centre('SAKSI-SAKSI:', top=12)
    h += sign_pair('Saksi I,', '{{Nota.saksi1nama}}', 'Saksi II,', '{{Nota.saksi2nama}}')
    return h

def sop_body():
    small = 'style="font-size:10pt;"'
    return ('<table width="100%" border="1" cellspacing="0" cellpadding="5" style="border-collapse:collapse;">'
            '<thead>'
            '<tr><td width="32%" rowspan="2" align="center" valign="middle">'
            '<p align="center"><img src="{{Company.Logo}}" width="56"/></p>'
            '<p align="center" style="font-weight:bold;">{{NamaPerusahaan | upper}}</p></td>'
            '<td width="68%" colspan="3" align="center" valign="middle">'
            '<p align="center" style="font-size:12pt; font-weight:bold;">{{Nota.judul | upper}}</p></td></tr>'
            '<tr><td width="26%" align="center" valign="top" ' + small + '><p align="center">No. Dokumen</p>'
            '<p align="center" style="white-space:nowrap;">{{Nota.nomor}}</p></td>'
            '<td width="20%" align="center" valign="top" ' + small + '><p align="center">No. Revisi</p>'
            '<p align="center">{{#if Nota.revisi}}{{Nota.revisi}}{{/if}}{{#if !Nota.revisi}}00{{/if}}</p></td>'
            '<td width="22%" align="center" valign="top" ' + small + '><p align="center">Halaman</p>'
            '<p align="center" style="white-space:nowrap;">{{Page}}/{{Pages}}</p></td></tr>'
            '</thead>'
            '<tr><td align="center" valign="middle"><p align="center" style="font-weight:bold;">STANDAR PROSEDUR<br/>OPERASIONAL</p></td>'
            '<td align="center" valign="top" ' + small + '><p align="center">Tanggal Terbit</p>'
            '<p align="center">{{Nota.tglterbit | date}}</p></td>'
            '<td colspan="2" align="center" valign="top" ' + small + '><p align="center">Ditetapkan,<br/>Direktur</p>'
            '<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>'
            '<p align="center" style="font-weight:bold;"><u>{{Direktur}}</u></p>'
            + director_nip('center') + '</td></tr>'
            '{{#repeat}}{{#if isi}}<tr><td valign="top"><p style="font-weight:bold;">{{jenis}}</p></td>'
            '<td colspan="3" valign="top"><p align="justify">{{isi}}</p></td></tr>{{/if}}{{/repeat}}'
            '</table>\n')

def tight(html):
    def fix(m):
        tag = m.group(0)
        if 'margin-top' in tag:
            return tag
        if 'style="' in tag:
            return tag.replace('style="', 'style="margin-top:0px; margin-bottom:0px; ')
        return tag[:-1] + ' style="margin-top:0px; margin-bottom:0px;">'
    return re.sub(r'<p\b[^>]*>', fix, html)

def template(title, html, font, size, margins, footer=True):
    html = tight(html)
    return {"format": "tqr", "version": 1, "body": "document", "title": title,
            "paper": {"size": "F4", "orientation": "portrait", "margins": margins},
            "styles": {"Default": {"font": font, "size": size}, "PageFooter": {"size": 8}},
            "pageHeader": [],
            "pageFooter": [{"text": "Halaman {{Page}} dari {{Pages}}", "align": "right"}] if footer else [],
            "html": html}

files = {
    "Adm_Reg_1": template("Peraturan Direktur", regulation_body(2), "Times New Roman", 12, REG_MARGINS),
    "Adm_Reg_2": template("Keputusan Direktur", regulation_body(3), "Times New Roman", 12, REG_MARGINS),
    "Adm_Reg_3": template("Instruksi Direktur", regulation_body(4), "Times New Roman", 12, REG_MARGINS),
    "Adm_Reg_4": template("Surat Edaran Direktur", circular_body(), "Times New Roman", 12, REG_MARGINS),
    "Adm_Reg_5": template("Standar Prosedur Operasional", sop_body(), "Arial", 11, [25, 20, 20, 20], footer=False),
    "Adm_Reg_6": template("Perjanjian", agreement_body(), "Times New Roman", 12, REG_MARGINS),
}
if __name__ == "__main__":
    for name, t in files.items():
        templatefile.write(name, t, __file__)
