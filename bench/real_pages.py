"""Real pages for bench/run: large rustdoc pages from Debian's rust-doc package.

The package is downloaded with apt-get (about 17 MB, once) and only the pages below are taken
out of it into the benchmark's data folder: nothing of it is installed, and nothing of it is
kept in the repository. A quick run uses the pages only when an earlier run left them there.
"""

import glob
import os
import subprocess

PACKAGE = "rust-doc"
ROOT = "./usr/share/doc/rust-doc/html/"
# (label, path in the package): two source listings (dense markup, a span every few bytes) and
# two reference pages (many ids, long signatures).
PAGES = [
    ("rustdoc source, x86 avx512f.rs", "src/core/up/up/stdarch/crates/core_arch/src/x86/avx512f.rs.html"),
    ("rustdoc source, aarch64 neon", "src/core/up/up/stdarch/crates/core_arch/src/aarch64/neon/generated.rs.html"),
    ("rustdoc, struct Wrapping", "std/num/struct.Wrapping.html"),
    ("rustdoc, core::arch::x86_64", "core/arch/x86_64/index.html"),
]


def pages(data, download):
    """[(label, path)] of the real pages, fetched first when `download`; [] and a reason when
    they are not there and cannot be had."""
    folder = os.path.join(data, "debian", PACKAGE)
    wanted = [(label, os.path.join(folder, ROOT, path)) for label, path in PAGES]
    if all(os.path.exists(path) for _, path in wanted):
        return wanted, None
    if not download:
        return [], "not downloaded yet (a full run of bench/run fetches %s)" % PACKAGE
    os.makedirs(folder, exist_ok=True)
    debs = glob.glob(os.path.join(folder, "%s_*.deb" % PACKAGE))
    if not debs:
        done = subprocess.run(["apt-get", "download", PACKAGE], cwd=folder,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        debs = glob.glob(os.path.join(folder, "%s_*.deb" % PACKAGE))
        if done.returncode != 0 or not debs:
            return [], "apt-get download %s failed: %s" % (PACKAGE, done.stderr.strip()[-300:])
    tar = subprocess.Popen(["dpkg-deb", "--fsys-tarfile", debs[0]], stdout=subprocess.PIPE)
    subprocess.run(["tar", "-x", "-C", folder] + [ROOT + path for _, path in PAGES],
                   stdin=tar.stdout, check=False, stderr=subprocess.DEVNULL)
    tar.wait()
    found = [(label, path) for label, path in wanted if os.path.exists(path)]
    return found, None if found else "%s holds none of the pages" % debs[0]
