"""Rewrites archives that cpack made so that they hold nothing of the machine
or the moment they were made on: the same entries and contents, in the order
of their names, every one dated EPOCH and owned by root, with no other
metadata (cpack's zips carry each file's access and change times, and its
gzip header the time it was written).

usage: reproducible-archive.py EPOCH ARCHIVE...   (.tar.gz or .zip)
"""
import gzip
import io
import sys
import tarfile
import time
import zipfile


def rewrite_tar_gz(path, epoch):
    out = io.BytesIO()
    with tarfile.open(path, "r:gz") as source:
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, mtime=epoch) as compressed:
            with tarfile.open(fileobj=compressed, mode="w", format=tarfile.GNU_FORMAT) as target:
                for member in sorted(source.getmembers(), key=lambda m: m.name):
                    data = source.extractfile(member) if member.isfile() else None
                    member.mtime = epoch
                    member.uid = member.gid = 0
                    member.uname = member.gname = "root"
                    member.pax_headers = {}
                    target.addfile(member, data)
    return out.getvalue()


def rewrite_zip(path, epoch):
    # A zip's dates have no time zone: the epoch's date in UTC.
    date = time.gmtime(epoch)[:6]
    out = io.BytesIO()
    with zipfile.ZipFile(path) as source, zipfile.ZipFile(out, "w") as target:
        for entry in sorted(source.infolist(), key=lambda e: e.filename):
            rewritten = zipfile.ZipInfo(entry.filename, date)
            rewritten.create_system = 3  # Unix, so that the permissions below are read
            rewritten.external_attr = entry.external_attr
            rewritten.compress_type = zipfile.ZIP_STORED if entry.is_dir() else zipfile.ZIP_DEFLATED
            target.writestr(rewritten, source.read(entry))
    return out.getvalue()


def main():
    epoch = int(sys.argv[1])
    for path in sys.argv[2:]:
        if path.endswith(".tar.gz"):
            rewritten = rewrite_tar_gz(path, epoch)
        elif path.endswith(".zip"):
            rewritten = rewrite_zip(path, epoch)
        else:
            sys.exit(f"{path}: neither a .tar.gz nor a .zip")
        with open(path, "wb") as archive:
            archive.write(rewritten)


if __name__ == "__main__":
    main()
