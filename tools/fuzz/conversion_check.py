"""One conversion by the `morvent` host in a child process under an address-space limit and a
time limit, and the verdict on what it left: a finding is a signal, a time-out, a peak above
the memory limit, or result 0 without a well-formed output."""
import json
import os
import re
import resource
import signal
import subprocess
import time
import zipfile
from html.parser import HTMLParser
from pathlib import Path
from xml.etree import ElementTree

# Formats the host writes, with the name of the output it is given.
OUTPUT_NAME = {"docx": "out.docx", "xlsx": "out.xlsx", "csv": "out.csv", "pptx": "out.pptx",
               "html": "out.html", "md": "out.md", "rtf": "out.rtf", "txt": "out.txt",
               "json": "out.json", "pdf": "out.pdf", "ofd": "out.ofd", "image": "out.png"}
FORMATS = list(OUTPUT_NAME)
OOXML = {"docx", "xlsx", "pptx"}
XML_FORBIDDEN = set(range(0x20)) - {0x09, 0x0A, 0x0D}
FAILED_RESULT = re.compile(rb"conversion failed: result (\d+)")


class Outcome:
    def __init__(self, fmt, code, seconds, peak_mb, problem, log_tail):
        self.format, self.code, self.seconds = fmt, code, seconds
        self.peak_mb, self.problem, self.log_tail = peak_mb, problem, log_tail

    @property
    def finding(self):
        return self.problem is not None

    def record(self):
        return {"format": self.format, "code": self.code, "seconds": round(self.seconds, 2),
                "peak_mb": round(self.peak_mb, 1), "problem": self.problem,
                "log_tail": self.log_tail}


def _limits(address_space_bytes):
    def apply():
        resource.setrlimit(resource.RLIMIT_AS, (address_space_bytes, address_space_bytes))
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        os.setsid()
    return apply


def _wait(process, timeout):
    """(status, rusage) of the child, killing its process group past `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid != 0:
            return status, usage, False
        if time.monotonic() > deadline:
            os.killpg(process.pid, signal.SIGKILL)
            pid, status, usage = os.wait4(process.pid, 0)
            return status, usage, True
        time.sleep(0.02)


def _xml_text_problem(name, data):
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        return f"{name}: not UTF-8 ({error})"
    if any(ord(c) in XML_FORBIDDEN for c in text):
        return f"{name}: characters XML forbids"
    return None


def _well_formed_xml(name, data):
    problem = _xml_text_problem(name, data)
    if problem:
        return problem
    try:
        ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        return f"{name}: not well-formed ({error})"
    return None


def _check_html(path):
    data = path.read_bytes()
    problem = _xml_text_problem(path.name, data)
    if problem:
        return problem
    HTMLParser().feed(data.decode("utf-8"))
    return None if b"<html" in data else "no html element"


def _check_json(path):
    try:
        json.loads(path.read_bytes().decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as error:
        return f"not JSON ({error})"
    return None


def _check_markdown(path):
    """The .md file asked for, or, for a document with images, the zip package of its stem."""
    package = path.with_suffix(".zip")
    if path.exists() == package.exists():
        return "both a Markdown file and a package" if path.exists() else "no Markdown file or package"
    if path.exists():
        return _xml_text_problem(path.name, path.read_bytes())
    with zipfile.ZipFile(package) as archive:
        names = archive.namelist()
        texts = [n for n in names if n.endswith(".md")]
        if not texts:
            return "package without Markdown text"
        return _xml_text_problem(texts[0], archive.read(texts[0]))


def _check_rtf(path):
    data = path.read_bytes()
    if not data.startswith(b"{\\rtf1"):
        return "no RTF header"
    depth = 0
    escaped = False
    for byte in data:
        if escaped:
            escaped = False
        elif byte == 0x5C:
            escaped = True
        elif byte == 0x7B:
            depth += 1
        elif byte == 0x7D:
            depth -= 1
            if depth < 0:
                return "unbalanced braces"
    if any(b in XML_FORBIDDEN for b in data):
        return "control characters in the RTF text"
    return None if depth == 0 else "unbalanced braces"


def _check_text(path):
    try:
        path.read_bytes().decode("utf-8")
    except UnicodeDecodeError as error:
        return f"not UTF-8 ({error})"
    return None


def _check_ooxml(path, validator):
    run = subprocess.run([validator, str(path)], capture_output=True, text=True, errors="replace")
    if run.returncode == 0:
        return None
    lines = [l for l in run.stdout.splitlines() if l.strip()]
    return "invalid package: " + "; ".join(lines[:3])


def _check_pdf(path):
    with open(path, "rb") as handle:
        return None if handle.read(5) == b"%PDF-" else "the PDF does not start with %PDF-"


def _check_ofd(path):
    if not zipfile.is_zipfile(path):
        return "the OFD package is not a zip"
    with zipfile.ZipFile(path) as package:
        return None if "OFD.xml" in package.namelist() else "the OFD package has no OFD.xml"


def _check_page_images(path):
    """The image OUT of one page, or the images of several numbered by page beside it."""
    images = [path] if path.exists() else sorted(path.parent.glob(f"{path.stem}-*{path.suffix}"))
    if not images:
        return "result 0 without a page image"
    for image in images:
        with open(image, "rb") as handle:
            if handle.read(8) != b"\x89PNG\r\n\x1a\n":
                return f"{image.name} is not a PNG image"
    return None


def check_output(fmt, path, validator):
    """None when the output of a successful conversion is well formed, else what is wrong."""
    if fmt == "md":
        return _check_markdown(path)
    if fmt == "image":
        return _check_page_images(path)
    if not path.exists():
        return "result 0 without an output file"
    if fmt in OOXML:
        return _check_ooxml(path, validator)
    checks = {"html": _check_html, "json": _check_json, "rtf": _check_rtf,
              "txt": _check_text, "csv": _check_text, "pdf": _check_pdf, "ofd": _check_ofd}
    return checks[fmt](path) if fmt in checks else None


def _result_code(exit_status, log):
    """The library's result code: 0 for exit status 0, else the one the host printed."""
    if exit_status == 0:
        return 0
    found = FAILED_RESULT.search(log)
    return int(found.group(1)) if found else f"exit{exit_status}"


def run_conversion(host, pdf, fmt, work_dir, validator, timeout, address_space_bytes, pages=None):
    """Converts `pdf` to `fmt` in a fresh folder under `work_dir` and judges the result."""
    out_dir = Path(work_dir) / fmt
    out_dir.mkdir(parents=True, exist_ok=True)
    output = out_dir / OUTPUT_NAME[fmt]
    command = [host, "convert", "--to", fmt]
    if pages:
        command += ["--pages", pages]
    command += [str(pdf), str(output)]
    log_path = out_dir / "log.txt"
    started = time.monotonic()
    with open(log_path, "wb") as log:
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL,
                                   preexec_fn=_limits(address_space_bytes))
        status, usage, timed_out = _wait(process, timeout)
    seconds = time.monotonic() - started
    peak_mb = usage.ru_maxrss / 1024.0
    log_tail = log_path.read_bytes()[-600:].decode("utf-8", "replace")
    if timed_out:
        return Outcome(fmt, "timeout", seconds, peak_mb, f"no result within {timeout} s", log_tail)
    if os.WIFSIGNALED(status):
        signo = os.WTERMSIG(status)
        return Outcome(fmt, f"sig{signo}", seconds, peak_mb, f"killed by signal {signo}", log_tail)
    code = _result_code(os.WEXITSTATUS(status), log_path.read_bytes())
    problem = None
    if peak_mb * 1024 * 1024 > address_space_bytes:
        problem = f"peak {peak_mb:.0f} MB above the limit"
    elif code == 0:
        try:
            problem = check_output(fmt, output, validator)
        except Exception as error:  # a checker that cannot read the output is a finding too
            problem = f"output unreadable ({error})"
    return Outcome(fmt, code, seconds, peak_mb, problem, log_tail)
