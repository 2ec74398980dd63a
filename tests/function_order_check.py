#!/usr/bin/env python3
"""The game is linked in the order of app/function_order.txt: the functions a run calls lie side by
side at the front of its code, which keeps about a megabyte less of it resident in a run."""
import argparse
import subprocess
import sys

parser = argparse.ArgumentParser()
parser.add_argument("--binary", required=True)
parser.add_argument("--order", required=True)
args = parser.parse_args()

listing = subprocess.run(["nm", "--defined-only", args.binary], capture_output=True, text=True,
                         check=True).stdout
address_of = {}
defined_twice = set()
for line in listing.splitlines():
    fields = line.split()
    if len(fields) != 3 or fields[1] not in "tTwW":
        continue
    if fields[2] in address_of:
        defined_twice.add(fields[2])
    address_of[fields[2]] = int(fields[0], 16)

with open(args.order) as order:
    listed = [line.strip() for line in order if line.strip() and not line.startswith("#")]
# C++ functions only, each in a section of its own: SQLite's lie in blocks that move whole. A name
# defined in several files (a local clone) could stand for any of them.
placed = [address_of[name] for name in listed
          if name.startswith("_Z") and name in address_of and name not in defined_twice]
in_order = sum(later > earlier for earlier, later in zip(placed, placed[1:]))
share = in_order / max(1, len(placed) - 1)
print(f"{len(placed)} listed functions found; {share:.1%} of them follow the one before in the list")
if len(placed) < 100 or share < 0.9:
    sys.exit(f"{args.binary} was not linked in the order of {args.order}")
