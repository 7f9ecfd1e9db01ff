"""Writes the generated template files, in one way for the three template writers
(scripts/gen-letter-templates.py, scripts/gen-regulation-templates.py,
scripts/gen-asset-report-templates.py): JSON indented by two spaces, text kept as UTF-8, a final
newline, and the key "generator" naming the script that wrote the file, so whoever changes a
shipped template knows to change its writer instead (the program's reader passes over keys it
does not know, so the key changes nothing in print).

The files go to resources/report, or to the folder in INV_TEMPLATE_OUT (the unit test
TemplateGenerators writes them into a temporary folder and compares them with the shipped ones).
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def out_folder():
    return os.environ.get("INV_TEMPLATE_OUT", os.path.join(ROOT, "resources", "report"))


def write(name, template, script):
    """Writes template (a dict) as <name>.tqr; script is the writer's __file__."""
    generator = os.path.relpath(os.path.abspath(script), ROOT).replace(os.sep, "/")
    named = {}
    for key, value in template.items():
        named[key] = value
        if key == "version":
            named["generator"] = generator
    with open(os.path.join(out_folder(), name + ".tqr"), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(named, indent=2, ensure_ascii=False) + "\n")
