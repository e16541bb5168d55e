#!/usr/bin/env python3
"""Times a line pasted into the calculator at a pseudo-terminal, from the paste to its answer,
for lines of growing length: the time per character stays flat when the reading is linear.

usage: bench/terminal_paste.py build/decreal [CHARACTERS ...]   (default 10000 50000 100000)
"""

import os
import pty
import select
import sys
import time


def paste(tool, characters):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(TERM="xterm", LC_ALL="C.UTF-8", DECREAL_HISTORY="")
        os.execv(tool, [tool])
    seen = b""

    def wait_for(text, seconds=300):
        nonlocal seen
        deadline = time.time() + seconds
        while text not in seen:
            ready, _, _ = select.select([fd], [], [], max(0, deadline - time.time()))
            if not ready:
                return False
            seen += os.read(fd, 1 << 20)
        return True

    try:
        wait_for(b"decreal> ")
        terms = characters // 2
        line = ("1+" * (terms - 1) + "1\r").encode()
        seen = b""
        start = time.perf_counter()
        sent = 0
        while sent < len(line):
            readable, writable, _ = select.select([fd], [fd], [], 10)
            if readable:
                seen += os.read(fd, 1 << 20)
            if writable:
                sent += os.write(fd, line[sent:sent + 4096])
        answered = wait_for(b"\r\n%d\r\n" % terms)
        return time.perf_counter() - start if answered else None
    finally:
        os.kill(pid, 9)
        os.waitpid(pid, 0)


def main():
    tool = sys.argv[1]
    lengths = [int(n) for n in sys.argv[2:]] or [10000, 50000, 100000]
    print("| characters | seconds | microseconds per character |")
    print("|---:|---:|---:|")
    for n in lengths:
        t = paste(tool, n)
        print("| %d | %s | %s |" % (n, "no answer" if t is None else "%.3f" % t, "" if t is None else "%.1f" % (t / n * 1e6)))


if __name__ == "__main__":
    main()
