"""What a built program declares to Windows: its manifest, read back from the
program's resources, and the terminal-server flag of its PE header.

Usage: manifest_test.py PROGRAM --refused OTHER

PROGRAM must declare per-monitor DPI awareness (version 2, then version 1)
for Windows 10 and 11 and system DPI awareness for the Windows before, every
Windows from Vista to 11 as supported, common controls 6 and no execution
level (a program without one keeps Windows' file virtualisation), and be
linked as terminal-server aware. OTHER, a program built without either, must
be refused for both; and every way of spoiling PROGRAM's manifest that the
table below lists must be refused too, so that no check passes whatever it
reads.
"""

import argparse
import sys
import xml.etree.ElementTree as ElementTree

from pe import RT_MANIFEST, TERMINAL_SERVER_AWARE, Pe

ASSEMBLY = "urn:schemas-microsoft-com:asm.v1"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
PROCESS_MANIFEST_ID = 1  # CREATEPROCESS_MANIFEST_RESOURCE_ID

SUPPORTED_OS = {
    "e2011457-1546-43c5-a5fe-008deee3d3f0": "Windows Vista",
    "35138b9a-5d96-4fbd-8e2d-a2440225f93a": "Windows 7",
    "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38": "Windows 8",
    "1f676c76-80e1-4239-95bb-83d0f6d0da78": "Windows 8.1",
    "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a": "Windows 10 and 11",
}
COMMON_CONTROLS = ("Microsoft.Windows.Common-Controls", "6.0.0.0")


def local(tag):
    return tag.rpartition("}")[2]


def manifest_faults(text):
    """What is wrong with a manifest's text; empty when nothing is."""
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        return ["the manifest is not well-formed XML: %s" % error]
    faults = []
    if root.tag != "{%s}assembly" % ASSEMBLY:
        faults.append("the root element is %s, not an assembly" % root.tag)

    aware = [e.text for e in root.iter("{%s}dpiAware" % SETTINGS_2005)]
    if aware != ["true"]:
        faults.append("dpiAware is %s, not once true" % aware)
    awareness = [e.text for e in root.iter("{%s}dpiAwareness" % SETTINGS_2016)]
    if awareness != ["PerMonitorV2, PerMonitor"]:
        faults.append("dpiAwareness is %s, not once 'PerMonitorV2, PerMonitor'" % awareness)

    declared = [e.get("Id", "").strip("{}").lower()
                for e in root.iter("{%s}supportedOS" % COMPATIBILITY)]
    if sorted(declared) != sorted(SUPPORTED_OS):
        missing = [SUPPORTED_OS[i] for i in SUPPORTED_OS if i not in declared]
        unknown = [i for i in declared if i not in SUPPORTED_OS]
        faults.append("supportedOS: missing %s, unknown %s, %d entries" % (missing, unknown, len(declared)))

    levels = [e for e in root.iter() if local(e.tag) in ("requestedExecutionLevel", "trustInfo")]
    if levels:
        faults.append("an execution level is requested (%s): file virtualisation would end"
                      % ", ".join(local(e.tag) for e in levels))

    dependencies = [(e.get("name"), e.get("version"))
                    for d in root.iter("{%s}dependentAssembly" % ASSEMBLY)
                    for e in d.iter("{%s}assemblyIdentity" % ASSEMBLY)]
    if dependencies != [COMMON_CONTROLS]:
        faults.append("the dependencies are %s, not common controls 6 alone" % dependencies)
    return faults


def program_faults(path):
    with open(path, "rb") as f:
        pe = Pe(f.read())
    faults = []
    if not pe.dll_characteristics & TERMINAL_SERVER_AWARE:
        faults.append("not linked as terminal-server aware (DllCharacteristics 0x%04x)"
                      % pe.dll_characteristics)
    manifest = pe.resource(RT_MANIFEST, PROCESS_MANIFEST_ID)
    if manifest is None:
        faults.append("no process manifest among the resources")
    else:
        faults += manifest_faults(manifest)
    return faults, manifest


# Each spoiled copy of a good manifest: (what was done, old text, new text).
SPOILED = [
    ("system DPI awareness alone", "PerMonitorV2, PerMonitor", "System"),
    ("per-monitor version 1 alone", "PerMonitorV2, PerMonitor", "PerMonitor"),
    ("dpiAware false", ">true</dpiAware>", ">false</dpiAware>"),
    ("dpiAware in the wrong namespace", "SMI/2005/WindowsSettings\">true", "SMI/2016/WindowsSettings\">true"),
    ("Windows 10 and 11 left out", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "{00000000-0000-0000-0000-000000000000}"),
    ("Windows 7 left out", "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>", ""),
    ("an execution level", "</assembly>",
     "<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\"><security><requestedPrivileges>"
     "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"
     "</requestedPrivileges></security></trustInfo></assembly>"),
    ("common controls 5", "version=\"6.0.0.0\"", "version=\"5.8.0.0\""),
    ("not XML", "</assembly>", "</assembl>"),
]


def main(argv=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--refused", required=True)
    args = parser.parse_args(argv)
    failures = 0

    faults, manifest = program_faults(args.program)
    for fault in faults:
        print("FAIL: %s: %s" % (args.program, fault))
    failures += bool(faults)
    if manifest is not None:
        text = manifest.decode("utf-8")
        print("%s declares:\n%s" % (args.program, text))
        for what, old, new in SPOILED:
            if old not in text:
                print("FAIL: cannot spoil the manifest with %s: %r is not in it" % (what, old))
                failures += 1
            elif not manifest_faults(text.replace(old, new, 1)):
                print("FAIL: a manifest with %s passes" % what)
                failures += 1

    refused, _ = program_faults(args.refused)
    print("%s is refused: %s" % (args.refused, refused))
    if not any("terminal-server" in f for f in refused) or not any("manifest" in f for f in refused):
        print("FAIL: %s should be refused for its flag and its manifest" % args.refused)
        failures += 1

    print("%d failure(s)" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
