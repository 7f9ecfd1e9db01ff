"""The letterhead every printed template carries, in one place for the three template writers
(scripts/gen-letter-templates.py, scripts/gen-regulation-templates.py,
scripts/gen-asset-report-templates.py): the institution's name in capitals, its address, and one
line with telephone, fax and e-mail (fax and e-mail only when the profile holds them), beside the
logo. Documents draw it as rich text over a thick-over-thin rule; lists as their report header's
first lines, with the template's logo beside them.
"""
NAME = "{{NamaPerusahaan | upper}}"
ADDRESS = "{{AlamatPerusahaan}}"
CONTACT = ("Telp. {{TelpPerusahaan}}"
           "{{#if Company.FaxPerusahaan}}, Fax. {{Company.FaxPerusahaan}}{{/if}}"
           "{{#if EmailPerusahaan}}, E-mail: {{EmailPerusahaan}}{{/if}}")


def _p(text, size, top=0):
    return '<p align="center" style="margin-top:%dpx; margin-bottom:0px; font-size:%spt">%s</p>' % (top, size, text)


def html():
    """The letterhead of a document: logo left, the three lines centred, and under them a thick
    rule over a thin one across the text width (the borders of a full-width cell, so they are
    drawn as lines at any resolution)."""
    return ('<table width="100%" cellspacing="0" cellpadding="0"><tr>'
            '<td width="95"><img src="{{Company.Logo}}" width="80" style="vertical-align:baseline"/></td>'
            '<td valign="middle">'
            + _p("<b>" + NAME + "</b>", 16) + _p(ADDRESS, 10) + _p(CONTACT, 10)
            + '</td><td width="95"></td></tr>'
            '<tr><td colspan="3" style="border-top:3px solid #000000; border-bottom:1px solid #000000;'
            ' font-size:3pt;">&nbsp;</td></tr></table>')


def list_lines(name_style="Company", style="Default"):
    """The letterhead as the first lines of a list's report header."""
    return [
        {"text": NAME, "align": "center", "style": name_style},
        {"text": ADDRESS, "align": "center", "style": style},
        {"text": CONTACT, "align": "center", "style": style},
    ]
