"""The letterhead every printed template carries, in one place for the three template writers
(scripts/gen-letter-templates.py, scripts/gen-regulation-templates.py,
scripts/gen-asset-report-templates.py): the institution's name in capitals, its address, and one
line with telephone, fax and e-mail (fax and e-mail only when the profile holds them), beside the
logo. Documents draw it as rich text over a thick-over-thin rule; lists as their report header's
first lines, with the template's logo beside them.
"""
import base64
import struct
import zlib

NAME = "{{NamaPerusahaan | upper}}"
ADDRESS = "{{AlamatPerusahaan}}"
CONTACT = ("Telp. {{TelpPerusahaan}}"
           "{{#if Company.FaxPerusahaan}}, Fax. {{Company.FaxPerusahaan}}{{/if}}"
           "{{#if EmailPerusahaan}}, E-mail: {{EmailPerusahaan}}{{/if}}")

PX_PER_MM = 96 / 25.4  # rich-text lengths are screen pixels at 96 dpi


def png_column(rows):
    """A one pixel wide grey-scale PNG with the given row values (0 black, 255 white)."""
    raw = b"".join(b"\x00" + bytes([v]) for v in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, len(rows), 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The rule under the letterhead: a thick line over a thin one, a picture stretched over the width.
RULE_PNG = "data:image/png;base64," + base64.b64encode(png_column([0] * 12 + [255] * 8 + [0] * 4 + [255] * 4)).decode()


def _p(text, size, top=0):
    return '<p align="center" style="margin-top:%dpx; margin-bottom:0px; font-size:%spt">%s</p>' % (top, size, text)


def html(width_px):
    """The letterhead of a document whose text is width_px wide (96 dpi): logo left, the three lines
    centred, the rule over the full width."""
    return ('<table width="100%" cellspacing="0" cellpadding="0"><tr>'
            '<td width="95"><img src="{{Company.Logo}}" width="80" style="vertical-align:baseline"/></td>'
            '<td valign="middle">'
            + _p("<b>" + NAME + "</b>", 16) + _p(ADDRESS, 10) + _p(CONTACT, 10)
            + '</td><td width="95"></td></tr></table>'
            + '<p style="margin-top:2px; margin-bottom:0px"><img src="%s" width="%d" height="7"/></p>'
            % (RULE_PNG, width_px))


def list_lines(name_style="Company", style="Default"):
    """The letterhead as the first lines of a list's report header."""
    return [
        {"text": NAME, "align": "center", "style": name_style},
        {"text": ADDRESS, "align": "center", "style": style},
        {"text": CONTACT, "align": "center", "style": style},
    ]
