"""Mutations of a PDF file's bytes, each drawn from a seeded random source so that a mutant is
reproduced exactly by (source file, seed).

A mutant applies one to three operators: byte flips, truncation, extreme numbers in
dictionaries and content operators, duplicated, deleted and swapped objects, and content
streams rewritten with hostile operators (degenerate matrices, absurd widths and dashes,
tens of thousands of segments or rectangles, one XObject drawn hundreds of times, control
characters in strings, deep nesting). Compressed content streams are inflated, mutated and
deflated again with a corrected /Length.
"""
import random
import re
import zlib

EXTREME_NUMBERS = [
    "0", "-0", "1e30", "-1e30", "1e-30", "0.0000001", "9999999999999", "-2147483648",
    "2147483647", "4294967296", "-1", "65535", "3.4e38", "NaN", "1e400", "0.000001",
]

OBJECT = re.compile(rb"(\d+)\s+(\d+)\s+obj\b(.*?)\bendobj", re.S)
STREAM = re.compile(rb"(<<(?:(?!>>\s*stream).)*?>>)\s*stream\r?\n(.*?)\r?\n?endstream", re.S)
NUMBER = re.compile(rb"(?<![\w.#/])[-+]?(?:\d+\.?\d*|\.\d+)(?![\w.])")
XOBJECT_USE = re.compile(rb"/([A-Za-z0-9_.+-]+)\s+Do\b")
LENGTH = re.compile(rb"/Length\s+\d+(?!\s+\d+\s+R)")


def _numbers(rng, count):
    return [rng.choice(EXTREME_NUMBERS) for _ in range(count)]


def _path(rng, segments, closed=False):
    ops = [f"{rng.uniform(-50, 700):.2f} {rng.uniform(-50, 900):.2f} m"]
    for _ in range(segments):
        ops.append(f"{rng.uniform(-50, 700):.2f} {rng.uniform(-50, 900):.2f} l")
    return "\n".join(ops) + ("\nh" if closed else "")


def hostile_operators(rng, stream):
    """One snippet of hostile content-stream operators, some of them reusing the stream's own
    XObject names."""
    names = XOBJECT_USE.findall(stream)
    a, b, c, d, e, f = _numbers(rng, 6)
    kinds = [
        lambda: f"{a} {b} {c} {d} {e} {f} cm\n",
        lambda: f"{rng.choice(['-1e30', '1e30', '0', '-5', '9999999'])} w {_path(rng, 3)} S\n",
        lambda: f"[{rng.choice(['0.001 0.001', '0 0', '1e30 1', '-1 2', '0.0001'])}] "
                f"{rng.choice(['99999', '-5', '1e30', '0'])} d {_path(rng, 4)} S\n",
        lambda: f"0.3 w {_path(rng, rng.choice([2000, 20000]))} S\n",
        lambda: "".join(f"{rng.uniform(0, 600):.1f} {rng.uniform(0, 800):.1f} 2 2 re f\n"
                        for _ in range(rng.choice([5000, 50000]))),
        lambda: f"{_path(rng, 5)} {a} {b} {c} {d} {e} {f} c f*\n",
        lambda: "q " * rng.choice([100, 5000]) + "Q " * rng.choice([0, 100]) + "\n",
        lambda: f"BT /F1 {rng.choice(['1e30', '0', '-12', '12'])} Tf "
                f"{rng.choice(['1e30', '0.0001', '100'])} Tz 72 700 Td "
                f"(ctl\\001\\002\\013\\014\\025\\036 \\377\\376) Tj ET\n",
        lambda: f"BI /W {rng.choice(['1e9', '65535', '0', '-3'])} /H {rng.choice(['1e9', '65535', '1'])} "
                f"/CS /RGB /BPC 8 ID \x00\x00\x00 EI\n",
        lambda: f"{a} {b} {c} {d} re W n {_path(rng, 6)} S\n",
    ]
    if names:
        name = rng.choice(names).decode("latin-1")
        kinds.append(lambda: "".join(
            f"q 1 0 0 1 {rng.uniform(-100, 500):.1f} {rng.uniform(-100, 700):.1f} cm /{name} Do Q\n"
            for _ in range(rng.choice([200, 1000]))))
    return rng.choice(kinds)().encode("latin-1")


def _content_line_offset(rng, data):
    breaks = [m.end() for m in re.finditer(rb"\n", data)]
    return rng.choice([0] + breaks)


def rewrite_stream(rng, pdf):
    """Inserts hostile operators into one stream, inflating and deflating it when needed."""
    streams = list(STREAM.finditer(pdf))
    if not streams:
        return pdf, "no stream to rewrite"
    match = rng.choice(streams)
    head, body = match.group(1), match.group(2)
    flate = b"/FlateDecode" in head
    if flate:
        try:
            body = zlib.decompressobj().decompress(body)
        except zlib.error:
            return pdf, "stream not inflatable"
    snippet = hostile_operators(rng, body)
    at = _content_line_offset(rng, body)
    body = body[:at] + snippet + body[at:]
    if flate:
        body = zlib.compress(body)
    head = LENGTH.sub(b"/Length %d" % len(body), head, count=1)
    replaced = head + b"\nstream\n" + body + b"\nendstream"
    return pdf[:match.start()] + replaced + pdf[match.end():], \
        f"stream at {match.start()} with {snippet[:60]!r}"


def flip_bytes(rng, pdf):
    data = bytearray(pdf)
    count = rng.choice([1, 3, 11, 40])
    for _ in range(count):
        data[rng.randrange(len(data))] = rng.randrange(256)
    return bytes(data), f"{count} bytes flipped"


def truncate(rng, pdf):
    at = rng.randrange(len(pdf) // 4, len(pdf))
    return pdf[:at], f"truncated at {at}"


def extreme_number(rng, pdf):
    numbers = list(NUMBER.finditer(pdf))
    if not numbers:
        return pdf, "no number"
    changed = rng.sample(numbers, min(len(numbers), rng.choice([1, 5, 20])))
    out = bytearray(pdf)
    for match in sorted(changed, key=lambda m: m.start(), reverse=True):
        out[match.start():match.end()] = rng.choice(EXTREME_NUMBERS).encode()
    return bytes(out), f"{len(changed)} numbers made extreme"


def _objects(pdf):
    return list(OBJECT.finditer(pdf))


def duplicate_object(rng, pdf):
    objects = _objects(pdf)
    if not objects:
        return pdf, "no object"
    source, target = rng.choice(objects), rng.choice(objects)
    copy = b"%s %s obj%sendobj" % (target.group(1), target.group(2), source.group(3))
    at = rng.choice([source.end(), len(pdf)])
    return pdf[:at] + b"\n" + copy + b"\n" + pdf[at:], \
        f"object {int(source.group(1))} copied as {int(target.group(1))}"


def delete_object(rng, pdf):
    objects = _objects(pdf)
    if not objects:
        return pdf, "no object"
    victim = rng.choice(objects)
    blank = b"%s %s obj null endobj" % (victim.group(1), victim.group(2))
    return pdf[:victim.start()] + blank + pdf[victim.end():], f"object {int(victim.group(1))} deleted"


def swap_objects(rng, pdf):
    objects = _objects(pdf)
    if len(objects) < 2:
        return pdf, "fewer than two objects"
    first, second = sorted(rng.sample(objects, 2), key=lambda m: m.start())
    return (pdf[:first.start(3)] + second.group(3) + pdf[first.end(3):second.start(3)] +
            first.group(3) + pdf[second.end(3):]), \
        f"bodies of objects {int(first.group(1))} and {int(second.group(1))} swapped"


OPERATORS = [flip_bytes, truncate, extreme_number, duplicate_object, delete_object,
             swap_objects, rewrite_stream, rewrite_stream]


def mutate(pdf, source_name, seed):
    """The mutant of `pdf` for `seed`, and what was done to it."""
    rng = random.Random(f"{source_name}:{seed}")
    steps = []
    for _ in range(rng.choice([1, 1, 2, 3])):
        pdf, step = rng.choice(OPERATORS)(rng, pdf)
        steps.append(step)
    return pdf, "; ".join(steps)
