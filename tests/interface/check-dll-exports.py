"""Fails unless the DLL exports iniElementCount under its plain name (no
leading underscore, no @ and argument size) and nothing else, not even by
ordinal, and imports nothing: not even KERNEL32.dll or the C runtime. The
tables are read from the file itself, as the Windows loader reads them, so
that no tool's way of printing them plays a part.

usage: check-dll-exports.py DLL
"""
import struct
import sys

EXPORTS, IMPORTS, DELAYED_IMPORTS = 0, 1, 13


def tables(image):
    """The data directories, [(rva, size)], and a function that reads a C
    string or bytes at an RVA."""
    (pe,) = struct.unpack_from("<I", image, 0x3C)
    if image[pe:pe + 4] != b"PE\0\0":
        sys.exit("not a PE file")
    sections, optional_size = struct.unpack_from("<2xH12xH", image, pe + 4)
    optional = pe + 24
    (magic,) = struct.unpack_from("<H", image, optional)
    directories_at = optional + (96 if magic == 0x10B else 112)
    (count,) = struct.unpack_from("<I", image, directories_at - 4)
    directories = [struct.unpack_from("<II", image, directories_at + 8 * i) for i in range(count)]
    headers = [struct.unpack_from("<8xIIII", image, optional + optional_size + 40 * i) for i in range(sections)]

    def offset(rva):
        for virtual_size, address, raw_size, raw in headers:
            if address <= rva < address + max(virtual_size, raw_size):
                return rva - address + raw
        sys.exit(f"RVA {rva:#x} lies in no section")

    def string(rva):
        start = offset(rva)
        return image[start:image.index(b"\0", start)].decode()

    return directories, offset, string


def main(path):
    with open(path, "rb") as f:
        image = f.read()
    directories, offset, string = tables(image)
    failures = []

    # Each import descriptor names its DLL (at 12 in the 20 bytes of one, at 4
    # in the 32 of a delayed one); a descriptor of zeros ends the table.
    for table, size, name_at in ((IMPORTS, 20, 12), (DELAYED_IMPORTS, 32, 4)):
        rva, _ = directories[table] if table < len(directories) else (0, 0)
        names = []
        while rva and struct.unpack_from("<I", image, offset(rva) + name_at)[0]:
            names.append(string(struct.unpack_from("<I", image, offset(rva) + name_at)[0]))
            rva += size
        if names:
            failures.append("imports from: " + ", ".join(names))

    rva, _ = directories[EXPORTS]
    exported, names = 0, []
    if rva:
        exported, named, names_at = struct.unpack_from("<20xII4xI", image, offset(rva))
        names = [string(struct.unpack_from("<I", image, offset(names_at) + 4 * i)[0]) for i in range(named)]
    if names != ["iniElementCount"] or exported != 1:
        failures.append(f"exports {exported} functions, named {names}; expected only iniElementCount")

    print("\n".join(failures) if failures else f"{path}: exports iniElementCount alone, imports nothing")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
