#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check against a small tree of its own. Every line the writer check
# must report ends in "// W" in the sources below; the check must report those
# lines and no other. The calls are checked in objects compiled from three
# small sources, one of which calls up the tree.
#
#   tests/layers/check_layers_test.sh scripts/check-layers.sh [c++ compiler]
set -euo pipefail
check="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
cxx="${2:-c++}"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p base seams core link data display ui tests build/gen
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cat >data/state.h <<'CPP'
#pragma once
#include <memory>
#include <string>
#include <vector>

class Counter {
public:
  void bump() { ++n_; }
  int value() const { return n_; }

private:
  int n_ = 0;
};

struct Flags {
  bool saved = true;
  int count = 0;
  char name[16] = "";
  char names[2][8] = {};
  double *values[2] = {};
  std::vector<int> list;
  std::string text;
  Counter counter;
  std::shared_ptr<Counter> shared;
};
// Writer: data/owner.cpp
inline Flags flags;

struct Sets {
  int length[2] = {};
};
// Writer: data/owner.cpp, core/reset.cpp
inline Sets sets;

struct Stray {
  int n = 0;
};
inline Stray stray;
// Writer: data/gone.cpp
inline Stray lost;
CPP

cat >link/writes.cpp <<'CPP'
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "data/state.h"

void copyText(char *destination, const char *source);

void writes(int n, const char *text) {
  flags.saved = false; // W
  flags.count += 2; // W
  flags.count |= 1; // W
  flags.count <<= 1; // W
  flags.count++; // W
  --flags.count; // W
  ++ flags . count; // W
  flags.values[0][n] = 1.0; // W
  sets.length[n] = 3; // W
  ::flags.saved = true; // W
  if ((flags.count = n)) { // W
  }
  flags.count = // W
      n;
  copyText(flags.name, text); // W
  std::snprintf(flags.name, sizeof flags.name, "%d", n); // W
  snprintf(flags.names[1], 8, "%s", text); // W
  std::strcpy(flags.name, text); // W
  strncpy(flags.name, text, 4); // W
  std::memcpy(&flags.count, &n, sizeof n); // W
  memmove(flags.name, text, 2); // W
  std::memset(flags.names, 0, sizeof flags.names); // W
  std::fill(std::begin(flags.name), std::end(flags.name), 'x'); // W
  std::fill_n(flags.name, 3, 'y'); // W
  std::copy(text, text + 2, flags.name); // W
  std::copy_n(text, 2, std::begin(flags.name)); // W
  flags.list.push_back(n); // W
  flags.list.emplace_back(n); // W
  flags.list.pop_back(); // W
  flags.text.clear(); // W
  flags.text.append(text); // W
  flags.list.erase(flags.list.begin()); // W
  flags.counter.bump(); // W
  std::swap(flags.count, n); // W
  Flags &all = flags; // W
  int &count = flags.count; // W
  int *pointer = &flags.count; // W
  char *name = flags.name; // W
  auto &alias = flags.list; // W
  for (int &value : flags.list) // W
    value = 0;
  sets = Sets{}; // W
  (void)all, (void)count, (void)pointer, (void)name, (void)alias;
}
CPP

cat >link/reads.cpp <<'CPP'
#include <algorithm>
#include <cstring>

#include "data/state.h"

int reads(int n, char *buffer) {
  int total = 0;
  if (flags.count == n)
    total++;
  if (flags.count != n && flags.count <= n && flags.count >= n)
    total++;
  if (flags.count < n && flags.count > 0)
    total += flags.count;
  const Flags &all = flags;
  Flags const &east = flags;
  const int *count = &flags.count;
  int const *eastCount = &flags.count;
  const char *name = flags.name;
  double *value = flags.values[0]; // a pointer the global holds, not a pointer into it
  for (const int each : flags.list)
    total += each;
  for (const auto &each : flags.list)
    total += each;
  total += flags.counter.value() + static_cast<int>(flags.list.size());
  std::memcpy(&total, &flags.count, sizeof total);
  std::copy(flags.name, flags.name + 2, buffer);
  flags.shared->bump();
  flags.values[1] [0] == 1.0 ? total++ : total--;
  // flags.saved = false;
  /* flags.count = 1;
     sets = {}; */
  const char *quoted = "flags.saved = false; sets = {};";
  const char equals = '=';
  return total + all.count + east.count + *count + *eastCount + name[0] + quoted[0] + equals + static_cast<int>(*value);
}
CPP

cat >ui/locals.cpp <<'CPP'
#include "data/state.h"

struct Plot {
  int x = 0;
};

class Window {
public:
  void build();

private:
  Plot *flags = nullptr;
};

void Window::build() {
  flags = new Plot;
  flags->x = 1;
}

void parameter(Plot &sets) { sets.x = 2; }

void local() {
  Plot flags;
  flags.x = 3;
  {
    Plot *sets = nullptr;
    sets = &flags;
    (void)sets;
  }
}

void pointer(Plot *flags) { flags->x = 4; }

void lambda() {
  auto set = [](Plot &flags) { flags.x = 5; };
  (void)set;
}

void loop(Plot *plots, int n) {
  for (Plot *flags = plots; flags != plots + n; ++flags)
    flags->x = 6;
}

void afterTheLocal() {
  {
    Plot flags;
    flags.x = 7;
  }
  flags.saved = false; // W
}
CPP

# A member of a class whose declaration the check never sees.
cat >ui/collision.cpp <<'CPP'
#include "ui/panel.h"

void Panel::draw() {
  sets->clear();
  sets = nullptr; // W
}
CPP

cat >data/owner.cpp <<'CPP'
#include "data/state.h"

void own() {
  flags = {};
  flags.saved = true;
  flags.list.clear();
  sets.length[0] = 1;
}
CPP

cat >core/reset.cpp <<'CPP'
#include "data/state.h"

void resetSets() { sets.length[1] = 0; }
CPP

cat >core/startup.cpp <<'CPP'
#include "data/state.h"

void resetProgramState() {
  flags = {};
  sets = {};
  flags.saved = false; // W
}
CPP

# Set-up code of tests and generated code are no writers.
for file in tests/fixture.cpp build/gen/generated.cpp; do
  printf '#include "data/state.h"\nvoid setUp() { flags.saved = false; sets = {}; }\n' >"$file"
done

output="$("$check" "$tree" 2>&1)" && status=0 || status=$?
[ "$status" -eq 1 ] || fail "the check ended with $status, not 1"

# The lines the check reported, against the lines marked and the two faults
# of the header: a global without its Writer line, and a writer that is no file.
reported="$(sed -nE 's/^check-layers: ([a-z/_]+\.(cpp|h):[0-9]+) .*/\1/p' <<<"$output" | sort)"
strayLine="$(grep -n '^inline Stray stray;' data/state.h | cut -d: -f1)"
goneLine="$(grep -n '^// Writer: data/gone.cpp' data/state.h | cut -d: -f1)"
expected="$({
  grep -rn '// W$' --include='*.cpp' . | cut -d: -f1,2 | sed 's|^\./||'
  echo "data/state.h:$strayLine"
  echo "data/state.h:$goneLine"
} | sort)"
if [ "$reported" != "$expected" ]; then
  fail "reported lines differ (< missed, > reported wrongly):"
  diff <(echo "$expected") <(echo "$reported") | grep '^[<>]' || true
fi

expectLine() {
  grep -qxF -- "$1" <<<"$output" || fail "no line: $1"
}
ownerLine="$(grep -n '^// Writer: data/owner.cpp$' data/state.h | cut -d: -f1)"
setsLine="$(grep -n '^// Writer: data/owner.cpp, core/reset.cpp' data/state.h | cut -d: -f1)"
expectLine "check-layers: link/writes.cpp:12 writes flags.saved, which data/owner.cpp owns (data/state.h:$ownerLine): change it through one of its transitions"
expectLine "check-layers: link/writes.cpp:19 writes flags.values[0][n], which data/owner.cpp owns (data/state.h:$ownerLine): change it through one of its transitions"
expectLine "check-layers: link/writes.cpp:26 writes flags.name through copyText(), which data/owner.cpp owns (data/state.h:$ownerLine): change it through one of its transitions"
expectLine "check-layers: link/writes.cpp:46 binds a non-const reference to flags, which data/owner.cpp owns (data/state.h:$ownerLine): change it through one of its transitions (a const reference reads)"
expectLine "check-layers: data/state.h:$strayLine declares stray without a \"// Writer: <file>, ...\" line right above it"
expectLine "check-layers: data/state.h:$goneLine names data/gone.cpp as a writer of lost: there is no such file"
grep -qE "^check-layers: link/writes.cpp:53 assigns the whole of sets, which data/owner.cpp and core/reset.cpp own \(data/state.h:$setsLine\)" <<<"$output" ||
  fail "no whole assignment of sets at link/writes.cpp:53"
grep -qE '^check-layers: ui/collision.cpp:5 writes sets, but ui/collision.cpp:4 uses sets as a pointer' <<<"$output" ||
  fail "the collision at ui/collision.cpp:5 is not told as one"
grep -qE "^  sets +Sets +data/state.h:$((setsLine + 1)) +data/owner.cpp, core/reset.cpp$" <<<"$output" ||
  fail "the writer table has no row for sets"
expectLine "check-layers: no build folder given (--objects BUILD): the calls between the folders are not checked"

# The calls: data/ may use base/ and seams/, never core/.
cat >seams/hooks.h <<'CPP'
#pragma once
int baseHelper(int);
int coreHelper(int);
CPP
cat >base/helper.cpp <<'CPP'
int baseHelper(int n) { return n + 1; }
CPP
cat >core/up.cpp <<'CPP'
#include "seams/hooks.h"
int coreHelper(int n) { return baseHelper(n) * 2; }
CPP
cat >data/caller.cpp <<'CPP'
#include "seams/hooks.h"
// coreHelper in a comment is no use of it.
int dataThing(int n) {
  int m = baseHelper(n);
  return m + coreHelper(m);
}
CPP
objects="$tree/objects/CMakeFiles/ventarium_core.dir"
for source in base/helper.cpp core/up.cpp data/caller.cpp; do
  mkdir -p "$objects/$(dirname "$source")"
  "$cxx" -c -I. -o "$objects/$source.o" "$source" &
done
wait
calls="$("$check" --calls-only --objects "$tree/objects" "$tree" 2>&1)" && status=0 || status=$?
[ "$status" -eq 1 ] || fail "the call check ended with $status, not 1"
for line in "check-layers: data/caller.cpp:5 calls coreHelper(int) of core/: data/ may use only base, seams" \
  "  data -> base, core" "  core -> base" "check-layers: 1 problem(s)"; do
  grep -qxF -- "$line" <<<"$calls" || fail "no line in the call check's output: $line"
done

if [ "$failures" -gt 0 ]; then
  printf '%s\n' "--- the writer check said:" "$output" "--- the call check said:" "$calls"
  exit 1
fi
echo "check-layers self-test: every write reported at its line and nothing else; the up-call found"
