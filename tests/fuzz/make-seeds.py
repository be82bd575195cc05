#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/*): small databases cut from the bundled
sample and variants of its header, header cards, and save files (hand-written ones, and, when the path of a
built velmarine-cli is given, files it saves from the seed databases). The output is committed, so this runs
only when the seeds change:

    python3 tests/fuzz/make-seeds.py [build/release/src/cli/velmarine-cli]
"""

import os
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLE = os.path.join(ROOT, "examples", "vemdb_sample.fit")
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")
BLOCK = 2880
ROW = 292 * 4


def card(text):
    return text.ljust(80)[:80].encode("ascii")


def header_cards(rows, offset=2880, extra=(), replace=None):
    cards = [
        "SIMPLE  =                    T / conforms to FITS standard",
        "BITPIX  =                  -32 / IEEE single precision",
        "NAXIS   =                    2 / rows of datasets",
        "NAXIS1  =                  292 / values per dataset",
        "NAXIS2  = %20d / datasets" % rows,
        "BUNIT   = 'I/F     ' / channel values",
        "BSCALE  =                  1.0",
        "BZERO   =                  0.0",
        "NIS-101 = %20d / byte offset of the first dataset" % offset,
        "NIS-103 = 'NIR GE+INGAAS 2X32' / instrument",
        "NIS-109 =               28.125 / Ge slope (nm per channel)",
        "NIS-110 =              771.875 / Ge base wavelength (nm)",
        "NIS-111 =                31.25 / InGaAs slope (nm per channel)",
        "NIS-112 =               568.75 / InGaAs base wavelength (nm)",
    ]
    if replace:
        cards = [replace.get(c[:8], c) for c in cards]
    return cards + list(extra) + ["END"]


def pad(data, fill=b" "):
    return data + fill * (-len(data) % BLOCK)


def sample_rows(first, count):
    with open(SAMPLE, "rb") as f:
        f.seek(BLOCK + (first - 1) * ROW)
        return f.read(count * ROW)


def row_of(values):
    values = list(values) + [0.0] * (292 - len(values))
    return b"".join(struct.pack(">f", v) if isinstance(v, float) else struct.pack(">I", v) for v in values)


def database(name, cards, rows, pad_rows=True):
    data = pad(b"".join(card(c) for c in cards))
    data += pad(rows, b"\0") if pad_rows else rows
    write("database", name, data)


def write(target, name, data):
    os.makedirs(os.path.join(CORPUS, target), exist_ok=True)
    with open(os.path.join(CORPUS, target, name), "wb") as f:
        f.write(data)


CRLF = "\r\n"


def save_block(identity, values, raws):
    lines = [identity, "%20s%20s%20s" % ("___X___", "___Y___", "_Noise_")]
    lines += ["%20s%20s%20s" % v for v in values]
    lines += ["Raw Values:", "%10s%20s" % ("Column", "_Value_")]
    lines += ["%10d%20s" % (i + 1, r) for i, r in enumerate(raws)]
    return CRLF.join(lines) + CRLF


def save_files(cli):
    header = '"VelmarineV1.0"' + CRLF
    small = save_block("1 - 6553605", [("800", "0.25", "0.01"), ("828.125", "NaN", "Inf"), ("1.5E+03", "-Inf", "1E-05")],
                       ["100", "5", "-2.5E-07"])
    write("savefile", "header-only.vlm", header.encode())
    write("savefile", "small-special-values.vlm", (header + small).encode())
    # Classic files: a decimal comma, LF line ends, tabs between fields.
    comma = save_block("2 - 7", [("800,5", "0,25", "0,01")], ["1,5"])
    write("savefile", "decimal-comma-lf.vlm", (header + comma).replace(CRLF, "\n").encode())
    tabs = save_block("3 - 8", [("800", "0.5", "0.1")], []).replace("      0.5", "\t0.5")
    write("savefile", "tabs-no-raws.vlm", (header + tabs).encode())
    # Taken identifiers: the second load of one gets a prefix.
    dupes = header + small + small + save_block("[DUPE # 1]1 - 6553605", [("900", "0.5", "0.1")], ["7"])
    write("savefile", "duplicate-identities.vlm", dupes.encode())
    # What the classic save command wrote: a block without the header line.
    write("savefile", "block-without-header.vlm", small.encode())
    write("savefile", "lower-case-signature.vlm", ('"velmarineV1.0"' + CRLF + small).encode())
    # Lines that end in CR alone, and a blank tail.
    write("savefile", "cr-line-ends.vlm", (header + small + comma).replace(CRLF, "\r").encode())
    write("savefile", "blank-tail.vlm", (header + small + (CRLF + "   " + CRLF) * 40).encode())
    if cli:
        database = os.path.join(CORPUS, "database", "sample-3-rows.fit")
        target = os.path.join(CORPUS, "savefile", "two-runs.vlm")
        subprocess.run([cli, "save", database, "1", "3", "-o", target], check=True, stdout=subprocess.DEVNULL)
        with open(target, "rb") as f:
            text = f.read()
        # The same file cut in the middle of its second block (a crash during an autosave append).
        write("savefile", "two-runs-cut.vlm", text[: len(text) * 3 // 4])


def main():
    database("sample-3-rows.fit", header_cards(3), sample_rows(1, 3))
    # NaN, infinities, a value beyond the limit, the limit itself, an identifier beyond 32 bits.
    special = row_of([100.0, 5.0, 0x7FC00000, 0xFFC00000, 0x7F800000, 3e12, -3e38, 1e10, -1e10] + [0.5] * 200)
    big_id = row_of([40000.0, 70000.5] + [1.0] * 290)
    database("special-values.fit", header_cards(2), special + big_id)
    # END on record 37: rows start at the second block.
    comments = ["COMMENT   line %d" % i for i in range(22)]
    database("header-37-records.fit", header_cards(2, 5760, comments), sample_rows(10, 2))
    # Far more rows announced than the file holds.
    database("naxis2-huge.fit", header_cards(2147483647), sample_rows(20, 1))
    # The last row cut in the middle.
    database("cut-row.fit", header_cards(2), sample_rows(30, 2)[: ROW + 500], pad_rows=False)
    # Other value forms the reader accepts: exponents with D, integers written as reals, repeated cards.
    forms = {
        "NIS-109 ": "NIS-109 =          2.8125D+01 / Ge slope",
        "NIS-111 ": "NIS-111 =          3.125E1",
        "NAXIS2  ": "NAXIS2  =                 2.0",
        "BUNIT   ": "BUNIT   = '  I/F  '",
    }
    database("value-forms.fit", header_cards(2, replace=forms, extra=["BITPIX  =                    8"]),
             sample_rows(40, 2))
    # Exponent letters in lower case.
    lower = {
        "NIS-109 ": "NIS-109 =            2.8125e1",
        "NIS-111 ": "NIS-111 =             3.125d1",
        "NAXIS1  ": "NAXIS1  =              2.92e2",
    }
    database("lower-case-exponents.fit", header_cards(1, replace=lower), sample_rows(50, 1))
    # Refused headers: wavelengths that overflow, no END, SIMPLE false, a missing keyword, a tick out of place.
    database("wavelength-overflow.fit", header_cards(1, replace={"NIS-109 ": "NIS-109 =               3.0E38"}),
             sample_rows(1, 1))
    write("database", "no-end.fit", pad(b"".join(card(c) for c in header_cards(1)[:-1])))
    database("simple-false.fit", header_cards(1, replace={"SIMPLE  ": "SIMPLE  =                    F"}),
             sample_rows(1, 1))
    database("missing-bunit.fit", [c for c in header_cards(1) if not c.startswith("BUNIT")], sample_rows(1, 1))
    database("tick-not-first.fit", header_cards(1, replace={"BUNIT   ": "BUNIT   = x'I/F'"}), sample_rows(1, 1))

    cards = header_cards(1) + [
        "BUNIT   = '  I/F  '  / unit",
        "BITPIX  =                  -32 / bits",
        "SIMPLE  =                    T / comment",
        "BUNIT   = 'no second tick",
        "NIS-103 = text 'quoted' / slash after",
        "NIS-109 =            1.5E+10",
        "NAXIS2  =          -2147483648",
        "NAXIS2  =           2147483648",
        "NIS-110 =             .5",
        "BSCALE  =             1e-50 / underflow",
        "NIS-109 =           2.8125e1 / lower-case exponent",
        "NIS-111 =            1.5d+01",
    ]
    for i, c in enumerate(cards):
        write("header", "card-%02d" % i, card(c))

    save_files(sys.argv[1] if len(sys.argv) > 1 else None)


if __name__ == "__main__":
    main()
