#!/usr/bin/env python3
"""Bad input as a new user gives it, run on the binary itself: a damaged window record, --shots
naming no writable folder, a FIFO where a word-timing file should be, a log or output that cannot
be written, a content folder without content, a record that outgrows its limit with the defaults,
and refused configuration. Each case checks the exit status, the message and what is left on the
disk afterwards.

Usage: bad_input_test.py BUILD_DIR [CASE_NAME...]
"""
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1])
BINARY = os.path.join(BUILD, "picturebook")
CONTENT = os.path.join(BUILD, "content")
ONLY = set(sys.argv[2:])
# A run that has not ended by then is stuck (a FIFO read waits for a writer for ever).
TIMEOUT = 60
RECORD_LIMIT = 16 * 1024


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path) as f:
        return f.read()


def log_lines(path):
    if not os.path.exists(path):
        return []
    return [json.loads(line) for line in read(path).splitlines() if line.strip()]


def traced(path, part):
    return any(part in e.get("line", "") for e in log_lines(path) if e.get("kind") == "trace")


class Run:
    def __init__(self, work, args, script=None, windowed=False, file_size_limit=None):
        cmd = [BINARY, "--data-dir", os.path.join(work, "data")]
        if not windowed:
            cmd.append("--headless")
        if script is not None:
            write(os.path.join(work, "run.script"), script)
            cmd += ["--script", os.path.join(work, "run.script")]
        if "--content" not in args:
            cmd += ["--content", CONTENT]
        cmd += args
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")

        def limit():
            if file_size_limit is not None:
                # Writes past the limit fail with EFBIG, as on a full disk, instead of a signal.
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))

        try:
            p = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=TIMEOUT,
                               preexec_fn=limit)
            self.status, self.stderr = p.returncode, p.stderr
        except subprocess.TimeoutExpired as e:
            self.status = "stuck"
            self.stderr = (e.stderr or b"").decode(errors="replace") if isinstance(e.stderr, bytes) else ""


def expect(failures, cond, what):
    if not cond:
        failures.append(what)


def one_line_naming(run, failures, *parts):
    lines = [line for line in run.stderr.splitlines() if line.strip()]
    expect(failures, len(lines) == 1, "one line on standard error, got %r" % run.stderr)
    for part in parts:
        expect(failures, part in run.stderr, "standard error names %r: %r" % (part, run.stderr))


# --- the cases ------------------------------------------------------------------------------

GOOD_WINDOW = {"x": 100, "y": 80, "width": 960, "height": 540}


def window_field(field, value):
    def case(work, failures):
        record = dict(GOOD_WINDOW, **{field: value})
        text = json.dumps(record)
        write(os.path.join(work, "data", "window.json"), text)
        log = os.path.join(work, "log.jsonl")
        run = Run(work, ["--log", log], "1 quit\n", windowed=True)
        expect(failures, run.status == 0, "exit status 0, got %s: %s" % (run.status, run.stderr))
        aside = os.path.join(work, "data", "window.json.broken-1")
        expect(failures, os.path.exists(aside) and read(aside) == text, "the record moved aside unchanged")
        expect(failures, traced(log, field + " is not true or false"), "the trace names the field")
        kept = os.path.join(work, "data", "window.json")
        if os.path.exists(kept):
            again = json.loads(read(kept))
            expect(failures, isinstance(again.get("fullscreen"), bool) and isinstance(again.get("maximized"), bool),
                   "the record written at exit is sound: %r" % again)
        else:
            failures.append("a sound record is written at exit")

    return case


def shots_regular_file(work, failures):
    shots = os.path.join(work, "shots")
    write(shots, "keep me")
    run = Run(work, ["--shots", shots], "1 screenshot a.png\n2 dump a.json\n3 quit\n")
    expect(failures, run.status == 1, "exit status 1, got %s" % run.status)
    one_line_naming(run, failures, shots)
    expect(failures, read(shots) == "keep me", "the file named by --shots is left as it was")


def shots_read_only(shots):
    # /sys is not writable even by root: permissions alone would not stop a root run.
    def case(work, failures):
        run = Run(work, ["--shots", shots], "1 screenshot a.png\n2 quit\n")
        expect(failures, run.status == 1, "exit status 1, got %s" % run.status)
        one_line_naming(run, failures, shots)
        expect(failures, not os.path.exists(os.path.join(shots, "a.png")), "nothing written there")

    return case


def content_with_fifo_timings(work):
    """A content folder like the real one whose English word timings of book 1 are FIFOs."""
    content = os.path.join(work, "content")
    os.makedirs(os.path.join(content, "sounds"))
    for entry in os.listdir(CONTENT):
        if entry != "sounds":
            os.symlink(os.path.join(CONTENT, entry), os.path.join(content, entry))
    for entry in os.listdir(os.path.join(CONTENT, "sounds")):
        if entry != "book1":
            os.symlink(os.path.join(CONTENT, "sounds", entry), os.path.join(content, "sounds", entry))
    book = os.path.join(content, "sounds", "book1")
    os.makedirs(book)
    for lang in os.listdir(os.path.join(CONTENT, "sounds", "book1")):
        if lang != "2":
            os.symlink(os.path.join(CONTENT, "sounds", "book1", lang), os.path.join(book, lang))
    english = os.path.join(book, "2")
    os.makedirs(english)
    source = os.path.join(CONTENT, "sounds", "book1", "2")
    for name in os.listdir(source):
        if name.endswith(".words.json"):
            os.mkfifo(os.path.join(english, name))
        else:
            os.symlink(os.path.join(source, name), os.path.join(english, name))
    return content


def fifo_timings(work, failures):
    content = content_with_fifo_timings(work)
    write(os.path.join(work, "data", "baza.json"), json.dumps({"isSub": True, "appLng": 2}))
    log = os.path.join(work, "log.jsonl")
    run = Run(work, ["--content", content, "--log", log],
              "5 change-view book1\n30 expect view book1\n31 quit\n")
    expect(failures, run.status == 0, "exit status 0, got %s: %s" % (run.status, run.stderr))
    expect(failures, traced(log, "is not a regular file"), "the trace says what stood there")
    expect(failures, not traced(log, "does not exist"), "a FIFO is not reported as missing")


def voice_like_wav(path, seconds):
    import math
    import struct
    import wave
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(16000)
        # A 220 Hz tone whose loudness comes and goes four times a second, as a voice's does.
        level = [9000 * math.sin(i * 0.0864) * (0.6 + 0.4 * math.sin(i * 0.00157))
                 for i in range(int(seconds * 16000))]
        w.writeframes(b"".join(struct.pack("<h", int(v)) for v in level))


RECORD_LINE = "2 record open book1\n2.5 record line 1\n3 record start\n8 record stop\n8.2 record wait\n9 quit\n"


def recorder_messages(log):
    return [e.get("message") for e in log_lines(log) if e.get("kind") == "recorder"]


def leftovers(work):
    found = []
    for folder, _, files in os.walk(os.path.join(work, "data", "recordings")):
        found += [os.path.join(folder, f) for f in files]
    return found


def microphone_fifo(work, failures):
    fifo = os.path.join(work, "mic.wav")
    os.mkfifo(fifo)
    log = os.path.join(work, "log.jsonl")
    run = Run(work, ["--mic-file", fifo, "--log", log], RECORD_LINE)
    expect(failures, run.status == 0, "exit status 0, got %s: %s" % (run.status, run.stderr))
    expect(failures, traced(log, "is not a regular file"), "the trace says what stood there")
    expect(failures, "recordNoMic" in recorder_messages(log), "the parent is told there is no microphone")
    expect(failures, not leftovers(work), "nothing recorded: %s" % leftovers(work))


def recording_past_file_size(work, failures):
    mic = os.path.join(work, "mic.wav")
    voice_like_wav(mic, 4)
    log = os.path.join(work, "log.jsonl")
    run = Run(work, ["--mic-file", mic, "--log", log], RECORD_LINE, file_size_limit=64 * 1024)
    expect(failures, run.status == 0, "exit status 0, got %s: %s" % (run.status, run.stderr))
    expect(failures, "recordNotSaved" in recorder_messages(log) or "recordFull" in recorder_messages(log),
           "the parent is told the line was not kept: %s" % recorder_messages(log))
    expect(failures, not leftovers(work), "no file and no temporary left: %s" % leftovers(work))


def log_unwritable(work, failures):
    run = Run(work, ["--log", "/dev/full", "--quit-after", "2"])
    expect(failures, run.status == 1, "exit status 1, got %s" % run.status)
    one_line_naming(run, failures, "/dev/full", "No space left on device")


def output_past_file_size(command, name):
    def case(work, failures):
        shots = os.path.join(work, "shots")
        run = Run(work, ["--shots", shots], "2 %s %s\n3 quit\n" % (command, name), file_size_limit=4096)
        expect(failures, run.status == 1, "exit status 1, got %s" % run.status)
        expect(failures, "cannot write " + name in run.stderr and "too large" in run.stderr,
               "the message names the file and why: %r" % run.stderr)
        expect(failures, not os.path.exists(os.path.join(shots, name)), "no file left behind")

    return case


def content_without_content(work, failures):
    folder = os.path.join(work, "not-content")
    os.makedirs(os.path.join(folder, "book1"))
    run = Run(work, ["--content", folder, "--quit-after", "2"])
    expect(failures, run.status == 1, "exit status 1, got %s" % run.status)
    one_line_naming(run, failures, folder, "no music/ and sounds/")


def oversized_record(work, failures):
    record = os.path.join(work, "data", "baza.json")
    foreign = "x" * (RECORD_LIMIT - 120)
    write(record, json.dumps({"isMusic": False, "foreign": foreign, "small": 7}))
    log = os.path.join(work, "log.jsonl")
    for start in (1, 2):
        run = Run(work, ["--log", log, "--quit-after", "1"])
        expect(failures, run.status == 0, "start %d: exit status 0, got %s" % (start, run.status))
        saved = json.loads(read(record))
        expect(failures, saved.get("runCounter") == start, "start %d is counted: %r" % (start, saved.get("runCounter")))
        expect(failures, saved.get("isMusic") is False and saved.get("small") == 7, "the rest is kept")
        expect(failures, "foreign" not in saved, "the unknown key that does not fit is gone")
        if start == 1:
            expect(failures, traced(log, "dropped the unknown key foreign"), "the trace says what went")


def refused_config(value, reason):
    def case(work, failures):
        config = os.path.join(work, "config.json")
        write(config, json.dumps({"linkAnd": value}))
        log = os.path.join(work, "log.jsonl")
        run = Run(work, ["--config", config, "--log", log, "--quit-after", "1"])
        expect(failures, run.status == 1, "exit status 1, got %s" % run.status)
        one_line_naming(run, failures, config, "linkAnd: " + reason)
        expect(failures, traced(log, "linkAnd: " + reason), "the log has the reason too")

    return case


CASES = [
    ("window fullscreen null", window_field("fullscreen", None)),
    ("window fullscreen 1", window_field("fullscreen", 1)),
    ("window fullscreen yes", window_field("fullscreen", "yes")),
    ("window maximized not a flag", window_field("maximized", "no")),
    ("shots is a regular file", shots_regular_file),
    ("shots is a read-only folder", shots_read_only("/sys")),
    ("shots in a read-only place", shots_read_only("/sys/pb-shots")),
    ("word timings are FIFOs", fifo_timings),
    ("log cannot be written", log_unwritable),
    ("microphone file is a FIFO", microphone_fifo),
    ("recording past the disk's room", recording_past_file_size),
    ("dump past the disk's room", output_past_file_size("dump", "d.json")),
    ("screenshot past the disk's room", output_past_file_size("screenshot", "s.png")),
    ("content folder without content", content_without_content),
    ("record outgrows its limit", oversized_record),
    ("config link not http", refused_config("ftp://example.org/", "only https or http links")),
    ("config link without a host", refused_config("https://[/", "only https or http links")),
]


def main():
    failed = 0
    for name, case in CASES:
        if ONLY and name not in ONLY:
            continue
        work = tempfile.mkdtemp(prefix="pb-bad-input-")
        failures = []
        try:
            case(work, failures)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        print("%-34s %s" % (name, "ok" if not failures else "FAIL: " + "; ".join(failures)))
        failed += bool(failures)
    print("%d of %d cases failed" % (failed, len([c for c in CASES if not ONLY or c[0] in ONLY])))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
