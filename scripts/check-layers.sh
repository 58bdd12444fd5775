#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keeps the layers apart: what the logic includes, who writes its state, and
# whose code its objects call. Prints the folder graphs and the writer table
# it found.
#
# The logic (base/, seams/, core/, link/, data/, display/, archive/) uses Qt
# Core at most (archive/ Qt SQL besides, its database): never a widget, the
# serial-port module, printing, QCustomPlot, an event loop or a timer, nor a
# header of ui/, platform/ or app/. Its folders form a tree:
#
#   core/    may use link/, data/, display/, archive/, seams/ and base/
#   archive/ may use data/, seams/ and base/
#   display/ may use data/, seams/ and base/
#   link/    may use seams/ and base/
#   data/    may use seams/ and base/
#   seams/   may use base/
#   base/    uses no other folder
#
# Includes. Any include of another folder's header outside these edges fails,
# with its file and line. The seams (seams/screen.h, seams/serial_io.h,
# seams/file_writer.h) lie beneath every logic folder, so any of them may
# include them. The only
# headers any logic folder may include across the tree are the four state.h
# files: they hold variables, not code that would tie one subsystem to
# another. Whatever an exempt header includes comes along wherever it is
# included, so it may include only what every folder may use anyway: another
# exempt header, a base/ or seams/ header, or a header of its own folder that
# itself includes nothing of the project but base/ and seams/ (link/state.h ->
# link/line_framer.h, display/state.h -> display/chart_plan.h). Anything more
# would smuggle a folder's code past the tree.
#
# Beyond the logic: app/cli, which has no window, includes nothing of ui/;
# report/, the PDF above the logic that the command line and the windows both
# use, includes nothing of ui/, app/ or platform/; and
# no POSIX header (unistd.h, sys/..., termios.h, signal.h, ...) is included
# outside platform/, tools/ and tests/, where the program's few system calls
# live behind Qt-shaped adapters.
#
# Writers. Every state global is an `inline <Type> <name>;` of base/state.h,
# core/state.h, link/state.h, data/state.h, display/state.h, seams/screen.h,
# seams/serial_io.h or seams/file_writer.h, and the line right above it names
# the files that may change it ("// Writer: core/session.cpp,
# core/answer_apply.cpp"); a global
# without that line, or a writer that is no file, fails. Everybody else reads
# it and asks one of its writers for a change, so that each global changes in
# a few transitions one can read in one place. A write is an assignment (=,
# +=, |=, ...) or ++/-- on the global or on any path into it (fields,
# subscripts: `dataSets.rtcPtr[0][n] = x` writes dataSets); a copy into it
# (copyText, snprintf, strcpy, memcpy, memset, std::fill, the output of
# std::copy, ...); a mutating member call on it (push_back, clear, reset,
# append, and every non-const member function of the project's own types it
# holds); and a non-const reference or pointer bound to it (a const one reads).
# Only core/startup.cpp, whose resetProgramState puts every global back to
# its start-up values, assigns a global whole besides its writers. Every
# source of base/ seams/ core/ link/ data/ display/ archive/ ui/ platform/
# app/ and report/ is read (tests/, bench/ and tools/ set up whatever they
# test); comments and string literals are not code, `->` is never a write of
# a global (none is a pointer), and a local, a parameter or a member of a
# global's name hides it where it is in force. Where a name the check cannot
# place is written and also used as a pointer, it says so: rename the local.
# Each global's writers are printed as a table on every run.
#
# Calls. The includes cannot show a call of a function declared in an exempt
# header or reached another way; the objects can. With --objects BUILD (a
# build folder: build/, or the sanitized tree build-fuzz/) the check reads the
# logic library's objects, BUILD/CMakeFiles/ventarium_core.dir/<folder>/
# <file>.cpp.o, with nm: a symbol one folder's object needs that only an
# object of a folder it may not use defines (strongly, or only weakly
# everywhere) fails, with the source, the line where the source first spells
# the name, the symbol and that folder. It prints the folder graph of those
# calls. Without --objects this part is left out, and the check says so.
#
#   scripts/check-layers.sh [--objects BUILD] [--calls-only] [source-root]
#
# BUILD is taken relative to the current folder. --calls-only checks the
# objects alone: the test command checks the sources first and the objects
# once build/ is built.
set -uo pipefail
objects=""
callsOnly=false
root=""
while [ $# -gt 0 ]; do
  case "$1" in
  --objects)
    [ $# -ge 2 ] || { echo "check-layers: --objects needs a build folder" >&2; exit 2; }
    objects="$2"
    shift 2
    ;;
  --objects=*) objects="${1#--objects=}" && shift ;;
  --calls-only) callsOnly=true && shift ;;
  -*) echo "check-layers: unknown option $1" >&2 && exit 2 ;;
  *) root="$1" && shift ;;
  esac
done
if [ -n "$objects" ]; then
  objects="$(cd "$objects" 2>/dev/null && pwd)" || { echo "check-layers: no build folder $objects" >&2; exit 2; }
elif $callsOnly; then
  echo "check-layers: --calls-only needs --objects BUILD" >&2
  exit 2
fi
root="${root:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

logic=(base seams core data display link archive)
declare -A allowed=(
  [core]="archive base data display link seams"
  [archive]="base data seams"
  [display]="base data seams"
  [link]="base seams"
  [data]="base seams"
  [seams]="base"
  [base]=""
)
exempt=(core/state.h link/state.h data/state.h display/state.h)
# Project folders the logic must never see.
outside=(ui platform app tests tools bench)
# Qt Core classes that would bring an event loop or a timer into the logic:
# time comes in as calls.
forbiddenCore=(QTimer QBasicTimer QTimerEvent QCoreApplication QEventLoop QThread QSocketNotifier)
# System headers of POSIX and its kin that have no place in portable code.
posixPattern='^(unistd\.h|strings\.h|fcntl\.h|sys/.*|termios\.h|signal\.h|csignal|pwd\.h|grp\.h|dirent\.h|poll\.h|pthread\.h|dlfcn\.h|pty\.h|utmp\.h|utime\.h|libgen\.h|glob\.h|fnmatch\.h|wordexp\.h|regex\.h|sched\.h|semaphore\.h|spawn\.h|syslog\.h|netdb\.h|arpa/.*|netinet/.*|net/.*|ifaddrs\.h|aio\.h|mqueue\.h|langinfo\.h|iconv\.h|nl_types\.h|err\.h)$'
posixFree=(platform tools tests)

qtCore=""
for dir in /usr/include/*/qt6/QtCore /usr/include/qt6/QtCore; do
  [ -d "$dir" ] && qtCore="$dir" && break
done
qtSql="$(dirname "$qtCore")/QtSql"
if [ -z "$qtCore" ]; then
  echo "check-layers: no Qt 6 headers found" >&2
  exit 2
fi

contains() {
  local needle="$1" item
  shift
  for item in "$@"; do [ "$item" = "$needle" ] && return 0; done
  return 1
}
isExempt() { contains "$1" "${exempt[@]}"; }
isAllowed() {
  local -a uses
  read -ra uses <<<"${allowed[$1]}"
  contains "$2" "${uses[@]}"
}

# Every #include of a file as "line<TAB>kind<TAB>name": kind is " for a
# quoted include and < for an angled one.
includesOf() {
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$1" |
    sed -nE 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"].*/\1\t\2\t\3/p'
}

# A quoted include as the project path it names: "state.h" beside the file
# is the file's own folder.
projectPath() {
  local file="$1" name="$2"
  if [ "${name%%/*}" = "$name" ]; then
    echo "$(dirname "$file")/$name"
  else
    echo "$name"
  fi
}

# Includes nothing of the project but base/.
selfContained() {
  [ -f "$1" ] || return 1
  local number kind name
  while IFS=$'\t' read -r number kind name; do
    [ "$kind" = '"' ] || continue
    local path
    path="$(projectPath "$1" "$name")"
    case "${path%%/*}" in base | seams) ;; *) return 1 ;; esac
  done < <(includesOf "$1")
  return 0
}

# The sources under the given folders, never a build folder's generated ones.
sources() {
  find "$@" \( -path './build*' -o -path './.*' \) -prune -o \
    -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print 2>/dev/null | sort
}

# The state headers, and the folders whose sources must leave the globals to
# their writers.
stateHeaders=(base/state.h core/state.h link/state.h data/state.h display/state.h seams/screen.h seams/serial_io.h
  seams/file_writer.h)
writing=(base seams core link data display archive ui platform app report)

failures=0
fail() {
  echo "check-layers: $*"
  failures=$((failures + 1))
}

# The writer check and the call check, in Perl: perl-base is on every Debian
# system, and these need more of C++'s shape than grep sees.
layersPerl="$(
  cat <<'PERL'
use strict;
use warnings;

# "writers ROOT HEADER... -- FOLDER...": the state globals' writers.
# "calls ROOT OBJECTS FOLDER=USES...", then lines "folder<TAB>source<TAB>object"
# on the standard input: the calls between the logic folders.
my $mode = shift @ARGV // '';
my $root = shift @ARGV // '.';
chdir $root or do { print "check-layers: cannot enter $root\n"; exit 255 };

# resetProgramState there puts every global back to its start-up values.
my $RESET_FILE = 'core/startup.cpp';

my @problems; # [file, line or undef, message]
sub problem { push @problems, [@_] }

sub printProblems {
  for (sort { $a->[0] cmp $b->[0] || ($a->[1] // 0) <=> ($b->[1] // 0) || $a->[2] cmp $b->[2] } @problems) {
    my $where = defined $_->[1] ? "$_->[0]:$_->[1]" : $_->[0];
    print "check-layers: $where $_->[2]\n";
  }
}

sub slurp {
  my ($file) = @_;
  open my $in, '<', $file or return undef;
  local $/;
  my $text = <$in>;
  close $in;
  return $text;
}

# Comments blanked and literals emptied, every newline kept: an offset is the
# same place in both texts, and nothing in a comment or a string looks like
# code.
sub strip {
  my ($text) = @_;
  $text =~ s{
      //[^\n]*
    | /\*.*?\*/
    | (?:(?<!\w)(?:u8|u|U|L))?R"([^()\\\s"]{0,16})\(.*?\)\1"
    | (?:(?<!\w)(?:u8|u|U|L))?"(?:[^"\\\n]|\\.)*"
    | (?<!\w)(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*'
  }{
    my $m = $&;
    (my $blank = $m) =~ tr/\n/ /c;
    substr($blank, -1, 1) = '"', substr($blank, 0, 1) = '"' if $m !~ m{^/[/*]};
    $blank;
  }gsex;
  return $text;
}

sub lineAt {
  my ($text, $offset) = @_;
  return 1 + (substr($text, 0, $offset) =~ tr/\n//);
}

# A file as the checks read it: its text, its stripped code, where each
# bracket closes and which bracket holds it.
sub loadFile {
  my ($file) = @_;
  my $text = slurp($file);
  return undef unless defined $text;
  my $code = strip($text);
  my (%close, %parent, @opens, @stack);
  while ($code =~ /([{}()\[\]])/g) {
    my ($c, $at) = ($1, $-[0]);
    if ($c eq '{' || $c eq '(' || $c eq '[') {
      $parent{$at} = @stack ? $stack[-1] : -1;
      push @stack, $at;
      push @opens, $at;
      next;
    }
    my $want = $c eq '}' ? '{' : $c eq ')' ? '(' : '[';
    # A stray closer (half of a macro) closes what it must and no more.
    my $depth = $#stack;
    $depth-- while $depth >= 0 && substr($code, $stack[$depth], 1) ne $want;
    next if $depth < 0;
    $close{ pop @stack } = $at while $#stack >= $depth;
  }
  $close{$_} = length $code for @stack;
  return { name => $file, text => $text, code => $code, close => \%close, parent => \%parent, opens => \@opens,
           kind => {} };
}

# The innermost bracket around an offset, or -1.
sub enclosing {
  my ($f, $at) = @_;
  my $opens = $f->{opens};
  my ($lo, $hi, $found) = (0, $#$opens, -1);
  while ($lo <= $hi) {
    my $mid = ($lo + $hi) >> 1;
    if ($opens->[$mid] < $at) { $found = $mid; $lo = $mid + 1 } else { $hi = $mid - 1 }
  }
  return -1 if $found < 0;
  my $open = $opens->[$found];
  $open = $f->{parent}{$open} while $open >= 0 && $f->{close}{$open} < $at;
  return $open;
}

# --------------------------------------------------------------------------
# Who writes the state globals.

my $KEYWORD = qr/^(?:return|case|else|do|throw|delete|new|goto|sizeof|alignof|typeid|co_return|co_yield|co_await|not|and|or|xor|bitand|bitor|compl|if|while|for|switch|default|operator|using|typedef|namespace|template|public|private|protected|decltype|noexcept|static_assert|this|nullptr|true|false|const|volatile|struct|class|enum|union|typename|emit|Q_EMIT)$/;
my $TEMPLATE = qr/<(?:[^<>;{}]|<(?:[^<>;{}]|<[^<>;{}]*>)*>)*>/;
my $TYPE = qr/(?:::\s*)?[A-Za-z_]\w*(?:\s*$TEMPLATE)?(?:\s*::\s*[A-Za-z_]\w*(?:\s*$TEMPLATE)?)*/;

my (%global, @order, %structs, %mutating, %members);

# The calls that change a standard container, string, smart pointer or atomic;
# the non-const member functions of the project's own types join them.
$mutating{$_} = 1 for qw(push_back push_front pop_back pop_front emplace emplace_back emplace_front emplace_hint
  insert insert_or_assign try_emplace erase clear assign resize reserve shrink_to_fit append prepend replace
  reset release swap fill remove remove_if unique sort reverse merge splice chop truncate squeeze removeAt
  removeFirst removeLast removeOne removeAll takeAt takeFirst takeLast store exchange fetch_add fetch_sub
  compare_exchange_weak compare_exchange_strong);

# Functions that write into one of their arguments, by its index.
my %intoArgument = (
  copyText => [0], strcpy => [0], strncpy => [0], strcat => [0], strncat => [0], memcpy => [0], memmove => [0],
  memset => [0], snprintf => [0], sprintf => [0], vsnprintf => [0], vsprintf => [0], strftime => [0],
  wmemcpy => [0], wmemset => [0], wcscpy => [0], wcsncpy => [0], fill => [0], fill_n => [0], iota => [0],
  generate => [0], generate_n => [0], sort => [0], reverse => [0], replace => [0], copy => [2], copy_n => [2],
  copy_if => [2], copy_backward => [2], move_backward => [2], swap => [0, 1], iter_swap => [0, 1],
  exchange => [0], getline => [1]);
# std::move with three arguments is the algorithm, with one a cast.
my %intoArgumentByCount = (move => { 3 => [2] }, transform => { 4 => [2], 5 => [3] });

# What a brace opens: a namespace, a class (and its name), a function body
# (and the class it is a member function of), or another block.
sub braceKind {
  my ($f, $brace) = @_;
  return $f->{kind}{$brace} //= do {
    my $code = $f->{code};
    my $start = $brace;
    $start-- while $start > 0 && substr($code, $start - 1, 1) !~ /[;{}]/;
    my $head = substr($code, $start, $brace - $start);
    if ($head =~ /\bnamespace\b/ || $head =~ /\bextern\s*"\s*"\s*$/) { ['namespace', ''] }
    elsif ($head =~ /\benum\b/) { ['enum', ''] }
    elsif ($head =~ /\b(?:class|struct|union)\s+(\w+)(?:\s+final)?\s*(?::[^;{}()]*)?$/) { ['class', $1] }
    elsif ($head =~ /\)\s*(?:[\w\s:<>,*&]|->|\([^()]*\))*$/ || $head =~ /\)\s*:(?!:)/) {
      ['function', $head =~ /(\w+)\s*(?:<[^<>]*>)?\s*::\s*(?:~?\w+|operator\s*[^\s(]+)\s*\(/ ? $1 : '']
    } else { ['block', ''] }
  };
}

# Where a statement that starts at an offset ends: its semicolon, or the
# closer of what holds it.
sub statementEnd {
  my ($f, $at) = @_;
  my $code = $f->{code};
  my $length = length $code;
  while ($at < $length) {
    my $c = substr($code, $at, 1);
    if ($c eq '(' || $c eq '[' || $c eq '{') { $at = $f->{close}{$at} + 1; next }
    return $at if $c eq ';' || $c eq ')' || $c eq ']' || $c eq '}';
    $at++;
  }
  return $length;
}

# The type's last word when the name at this offset is declared there
# ("QCustomPlot *chart;", "const QString program = ...", "SerialIo &ports)").
sub declaredType {
  my ($f, $name, $at) = @_;
  my $code = $f->{code};
  return undef unless substr($code, $at + length $name, 80) =~ /^\s*(?:[;,=)({\[]|:(?!:))/;
  my $from = $at > 300 ? $at - 300 : 0;
  my $before = substr($code, $from, $at - $from);
  return undef
    unless $before =~ /(?:^|[;{}(,]|\b(?:public|private|protected)\s*:|\)\s*:)\s*
                       (?:(?:const|constexpr|static|inline|mutable|volatile|extern|thread_local|register|unsigned|signed|struct|class|typename)\s+)*
                       ($TYPE)(?:\s*(?:\*|&&|&|\bconst\b|\bvolatile\b))*\s*$/sx;
  my $type = $1;
  $type =~ s/\s*<.*//s;
  $type =~ s/.*:://s;
  return undef if $type =~ $KEYWORD;
  return $type;
}

# Where a declaration at this offset is in force: the rest of its block,
# class or namespace; a parameter's or a for's in the body that follows.
sub declarationScope {
  my ($f, $at) = @_;
  my $code = $f->{code};
  my $open = enclosing($f, $at);
  return [$at, length $code] if $open < 0;
  my $c = substr($code, $open, 1);
  return undef if $c eq '[';
  return [$at, $f->{close}{$open}] if $c eq '{';
  my $after = $f->{close}{$open} + 1;
  pos($code) = $after;
  $code =~ /\G(?:\s+|\b(?:const|noexcept|override|final|mutable)\b|->\s*$TYPE(?:\s*[*&])*)*/gc;
  $after = pos($code) // $after;
  my $next = substr($code, $after, 1);
  return [$at, $f->{close}{$after}] if $next eq '{';
  if ($next eq ':' && substr($code, $after + 1, 1) ne ':') {
    # A constructor's initializers, then its body: the brace after ")" or "}".
    my $i = $after + 1;
    my $length = length $code;
    while ($i < $length) {
      my $ch = substr($code, $i, 1);
      if ($ch eq '(' || $ch eq '[') { $i = $f->{close}{$i} + 1; next }
      if ($ch eq '{') {
        my $j = $i - 1;
        $j-- while $j > 0 && substr($code, $j, 1) =~ /\s/;
        return [$at, $f->{close}{$i}] if substr($code, $j, 1) =~ /[)}]/;
        $i = $f->{close}{$i} + 1;
        next;
      }
      last if $ch eq ';';
      $i++;
    }
    return [$at, $i];
  }
  return [$at, statementEnd($f, $after)];
}

# The globals of the state headers with their Writer lines; the structs they
# may hold (in those headers and the project headers they include), with their
# fields and the names of their non-const member functions.
sub readStateHeaders {
  my (@headers) = @_;
  my %isState = map { $_ => 1 } @headers;
  my (%seen, @queue);
  @queue = grep { -f $_ } @headers;
  while (my $header = shift @queue) {
    next if $seen{$header}++;
    my $f = loadFile($header) or next;
    if ($isState{$header}) {
      my @lines = split /\n/, $f->{text}, -1;
      for my $i (0 .. $#lines) {
        next unless $lines[$i] =~ /^\s*inline\s+(?!constexpr\b|const\b)($TYPE)\s+(\w+)\s*;/;
        my ($type, $name) = ($1, $2);
        my @writers;
        if ($i > 0 && $lines[$i - 1] =~ m{^\s*//\s*Writer:\s*(.*?)\s*$}) {
          @writers = grep { $_ ne '' } split /\s*,\s*/, $1;
          -f $_ or problem($header, $i, "names $_ as a writer of $name: there is no such file") for @writers;
          problem($header, $i, "names no writer of $name on its Writer line") unless @writers;
        } else {
          problem($header, $i + 1, "declares $name without a \"// Writer: <file>, ...\" line right above it");
        }
        $global{$name} = { type => $type, where => "$header:" . ($i + 1), owner => "$header:" . ($i ? $i : 1),
                           writers => { map { $_ => 1 } @writers }, list => \@writers };
        push @order, $name;
      }
    }
    while ($f->{text} =~ /^\s*#\s*include\s*"([^"]+)"/mg) {
      my $included = $1;
      my $path = $included =~ m{/} ? $included : ($header =~ m{^(.*/)} ? $1 : '') . $included;
      push @queue, $path if -f $path;
    }
    my $code = $f->{code};
    while ($code =~ /\b(?:struct|class)\s+(\w+)(?:\s+final)?\s*(?::[^;{}()]*)?\{/g) {
      my ($struct, $open) = ($1, $+[0] - 1);
      my $body = substr($code, $open + 1, $f->{close}{$open} - $open - 1);
      # The members one by one: up to a semicolon, or a function body's brace.
      my (@statements, $current, $depth);
      ($current, $depth) = ('', 0);
      for my $ch (split //, $body) {
        $depth++ if $ch =~ /[({\[]/;
        $depth-- if $ch =~ /[)}\]]/;
        $current .= $ch;
        if ($depth == 0 && ($ch eq ';' || $ch eq '}')) { push @statements, $current; $current = '' }
      }
      my %fields;
      for my $statement (@statements) {
        $statement =~ s/^\s*(?:(?:public|private|protected)\s*:)?\s*//;
        if ($statement =~ /^(?:[\w:<>,\s*&~]*?)\b(~?\w+)\s*\((?:[^()]|\([^()]*\))*\)\s*(const\b)?/ && $1 !~ $KEYWORD) {
          $mutating{$1} = 1 unless defined $2 || $1 eq $struct || $1 =~ /^~/ || $statement =~ /\boperator\b/;
          next;
        }
        (my $declaration = $statement) =~ s/\s*(?:=[^;]*|\{.*\})?\s*;?\s*$//s;
        next unless $declaration =~ /^(?:(?:mutable|static|const|constexpr|inline)\s+)*($TYPE)\s*(\*+|&)?\s*(\w+)\s*((?:\[[^\]]*\]\s*)*)$/;
        my ($type, $field, $dims) = ($1, $3, $4);
        $type =~ s/\s*<.*//s;
        $type =~ s/.*:://s;
        $fields{$field} = { type => $type, dims => scalar(() = $dims =~ /\[/g) };
      }
      $structs{$struct} = \%fields;
    }
  }
}

# A path into a global ("dataSets.eId[0]") that ends at an array, which
# decays into a pointer into the global.
sub endsInArray {
  my ($name, $elements) = @_;
  (my $struct = $global{$name}{type}) =~ s/.*:://;
  my $dims = 0;
  for my $element (@$elements) {
    if ($element->[0] eq 'field') {
      my $field = $structs{$struct} && $structs{$struct}{ $element->[1] };
      return 0 unless $field;
      ($struct, $dims) = ($field->{type}, $field->{dims});
    } elsif ($element->[0] eq 'index' && $dims > 0) {
      $dims--;
    } else {
      return 0;
    }
  }
  return $dims > 0;
}

sub hidden {
  my ($f, $name, $at) = @_;
  for my $range (@{ $f->{hides}{$name} // [] }) { return 1 if $at > $range->[0] && $at <= $range->[1] }
  for (my $open = enclosing($f, $at); $open >= 0; $open = $f->{parent}{$open}) {
    next unless substr($f->{code}, $open, 1) eq '{';
    my $kind = braceKind($f, $open);
    return 1 if $kind->[1] ne '' && $members{ $kind->[1] }{$name};
  }
  return 0;
}

sub atNamespaceScope {
  my ($f, $at) = @_;
  for (my $open = enclosing($f, $at); $open >= 0; $open = $f->{parent}{$open}) {
    return 0 unless substr($f->{code}, $open, 1) eq '{' && braceKind($f, $open)->[0] eq 'namespace';
  }
  return 1;
}

# The fields, subscripts and member calls after a name, each
# [kind, member, open, close], and where they end.
sub pathAfter {
  my ($f, $at) = @_;
  my $code = $f->{code};
  my @elements;
  while (1) {
    pos($code) = $at;
    if ($code =~ /\G\s*\.\s*(\w+)/gc) {
      my ($member, $start, $end) = ($1, $-[0], pos($code));
      if ($code =~ /\G\s*\(/gc) {
        my $open = pos($code) - 1;
        push @elements, ['call', $member, $start, $f->{close}{$open}];
        $at = $f->{close}{$open} + 1;
      } else {
        push @elements, ['field', $member, $start, $end - 1];
        $at = $end;
      }
    } elsif ($code =~ /\G\s*\[/gc) {
      my $open = pos($code) - 1;
      push @elements, ['index', '', $open, $f->{close}{$open}];
      $at = $f->{close}{$open} + 1;
    } else {
      last;
    }
  }
  return (\@elements, $at);
}

# The call an offset begins an argument of (behind "&", std::begin( or a
# cast at most): the function's name, the argument's index and their count.
sub argumentOf {
  my ($f, $at) = @_;
  my $code = $f->{code};
  my $start = $at;
  while (1) {
    my $open = enclosing($f, $start);
    return () unless $open >= 0 && substr($code, $open, 1) eq '(';
    my $lead = substr($code, $open + 1, $start - $open - 1);
    return () unless $lead =~ /(?:^|,)[\s&*]*$/;
    my $from = $open > 200 ? $open - 200 : 0;
    my $before = substr($code, $from, $open - $from);
    if ($lead =~ /^[\s&*]*$/ &&
        $before =~ /(?:\b(?:std\s*::\s*)?(?:begin|data|addressof)|\b(?:static|reinterpret|const)_cast\s*<[^<>;]*>)\s*$/) {
      $start = $from + $-[0]; # the wrapper is the argument
      next;
    }
    return () unless $before =~ /(?<![\w.>])(?:std\s*::\s*|::\s*)?(\w+)\s*$/ && $1 !~ $KEYWORD;
    my $function = $1;
    my ($index, $count) = (0, 1);
    for (my $i = $open + 1; $i < $f->{close}{$open}; $i++) {
      my $c = substr($code, $i, 1);
      if ($c =~ /[({\[]/) { $i = $f->{close}{$i}; next }
      next unless $c eq ',';
      $count++;
      $index++ if $i < $start;
    }
    return ($function, $index, $count);
  }
}

sub writers {
  my (@headers, @folders);
  my $into = \@headers;
  for (@_) {
    if ($_ eq '--') { $into = \@folders; next }
    push @$into, $_;
  }
  readStateHeaders(@headers);

  my @files;
  for my $folder (grep { -d $_ } @folders) {
    open my $find, '-|', 'find', $folder, '-type', 'f', '(', '-name', '*.h', '-o', '-name', '*.hpp', '-o',
      '-name', '*.cpp', '-o', '-name', '*.cc', ')' or die "find: $!\n";
    push @files, map { chomp; s{^\./}{}r } <$find>;
    close $find;
  }
  my @loaded = grep { defined } map { loadFile($_) } sort @files;
  my $names = join '|', map { quotemeta } sort { length $b <=> length $a } @order;
  my $occurrence = $names ? qr/(?<![\w.])(?<!->)\b($names)\b/ : qr/(?!)/;

  # A member named like a global hides it in its class's member functions,
  # wherever they are defined: first the members of every class.
  for my $f (@loaded) {
    my $code = $f->{code};
    while ($code =~ /$occurrence/g) {
      my ($name, $at) = ($1, $-[0]);
      my $open = enclosing($f, $at);
      next unless $open >= 0 && substr($code, $open, 1) eq '{';
      my $kind = braceKind($f, $open);
      $members{ $kind->[1] }{$name} = 1 if $kind->[0] eq 'class' && defined declaredType($f, $name, $at);
    }
  }

  my (@writes, %pointerUse);
  for my $f (@loaded) {
    my ($code, $file) = ($f->{code}, $f->{name});
    my @found;
    push @found, [$1, $-[0]] while $code =~ /$occurrence/g;
    my %isDeclaration;
    for my $hit (@found) {
      my ($name, $at) = @$hit;
      my $before = substr($code, $at > 64 ? $at - 64 : 0, $at > 64 ? 64 : $at);
      next if $before =~ /(?:\w\s*::|\b(?:struct|class|enum|union|namespace|goto))\s*$/;
      my $type = declaredType($f, $name, $at);
      next unless defined $type;
      $isDeclaration{$at} = 1;
      # The global's own declaration hides nothing.
      next if $type eq ($global{$name}{type} =~ s/.*:://r) && atNamespaceScope($f, $at);
      my $scope = declarationScope($f, $at);
      push @{ $f->{hides}{$name} }, $scope if $scope;
    }
    for my $hit (@found) {
      my ($name, $at) = @$hit;
      next if $isDeclaration{$at};
      my $from = $at > 300 ? $at - 300 : 0;
      my $before = substr($code, $from, $at - $from);
      next if $before =~ /(?:\w\s*::|\b(?:struct|class|enum|union|namespace|goto)|~)\s*$/;
      next if substr($code, $at + length $name, 8) =~ /^\s*::/;
      next if hidden($f, $name, $at);
      $before =~ s/::\s*$//;
      my ($elements, $end) = pathAfter($f, $at + length $name);
      my $rest = substr($code, $end, 8);
      my $line = lineAt($code, $at);
      # A global is never a pointer: this one is a local the check did not see.
      if (!@$elements && $rest =~ /^\s*->/) {
        $pointerUse{$file}{$name} //= $line;
        next;
      }
      # The path up to (without) element $count, as the source spells it.
      my $path = sub {
        my ($count) = @_;
        my $to = $count ? $elements->[$count - 1][3] + 1 : $at + length $name;
        return substr($f->{text}, $at, $to - $at) =~ s/\s+//gr;
      };
      my @write; # what, how
      for my $k (0 .. $#$elements) {
        next unless $elements->[$k][0] eq 'call' && $mutating{ $elements->[$k][1] };
        @write = ($path->($k), "call:$elements->[$k][1]");
        last;
      }
      my $whole = $path->(scalar @$elements);
      if (!@write && $rest !~ /^\s*->/) {
        if ($rest =~ /^\s*(?:<<=|>>=|[-+*\/%&|^]=|=(?!=))/ || $rest =~ /^\s*(?:\+\+|--)/ ||
            $before =~ /(?:\+\+|--)\s*$/) {
          @write = ($whole, @$elements ? 'assign' : 'whole');
        } elsif (my ($function, $index, $count) = argumentOf($f, $at)) {
          my $into = $intoArgument{$function} // ($intoArgumentByCount{$function} // {})->{$count} // [];
          @write = ($whole, "into:$function") if grep { $_ == $index } @$into;
        }
      }
      if (!@write) {
        # A non-const reference or pointer bound to it; a const one reads.
        my $initializer = $rest =~ /^\s*[;,)}]/;
        if ($initializer &&
            $before =~ /(?:^|[;{}(,]|\)\s*:)\s*((?:[^;{}()=,<>&*]|$TEMPLATE)*?)(&&|&|\*)\s*(?:const\s+)?\w+\s*(?:=|\{|\()\s*(&\s*)?$/s) {
          my ($type, $declarator, $address) = ($1, $2, $3);
          if ($type =~ /^\s*(\w+)/ && $1 !~ $KEYWORD && $type !~ /\bconst\b/) {
            if ($declarator ne '*') {
              @write = ($whole, 'reference') unless $address;
            } elsif ($address || endsInArray($name, $elements)) {
              @write = ($whole, 'pointer');
            }
          }
        } elsif ($initializer && $before =~ /(?:^|[;{}(,])\s*(?:auto|$TYPE)\s+\w+\s*=\s*&\s*$/) {
          @write = ($whole, 'pointer');
        } elsif ($rest =~ /^\s*\)/ &&
                 $before =~ /\bfor\s*\(\s*((?:[^;{}()=:<>&*]|$TEMPLATE)*?)(?:&&|&)\s*\w+\s*:\s*$/s && $1 !~ /\bconst\b/) {
          @write = ($whole, 'reference');
        } elsif ($rest =~ /^\s*[,\]]/ && $before =~ /[\[,]\s*&\s*\w+\s*=\s*$/) {
          @write = ($whole, 'reference');
        }
      }
      push @writes, [$file, $line, $name, @write] if @write;
    }
  }

  for my $write (@writes) {
    my ($file, $line, $name, $what, $how) = @$write;
    my $g = $global{$name};
    next if $g->{writers}{$file} || ($how eq 'whole' && $file eq $RESET_FILE);
    if (defined $pointerUse{$file}{$name}) {
      problem($file, $line, "writes $what, but $file:$pointerUse{$file}{$name} uses $name as a pointer: a local or member " .
              "there shares the name of the state global $name ($g->{owner}) and the check cannot tell them apart: rename it");
      next;
    }
    my @list = @{ $g->{list} };
    my $owners = @list > 1 ? join(', ', @list[0 .. $#list - 1]) . " and $list[-1] own" : "$list[0] owns";
    my $whose = "which $owners ($g->{owner})";
    if ($how eq 'whole') {
      problem($file, $line, "assigns the whole of $name, $whose: besides its owners only " .
              "$RESET_FILE, resetting every global to its start-up values, assigns a global whole");
    } elsif ($how eq 'reference' || $how eq 'pointer') {
      problem($file, $line, "binds a non-const $how to $what, $whose: change it through one of its transitions " .
              "(a const $how reads)");
    } else {
      my $through = $how =~ /^call:(.*)/ ? " through $1()" : $how =~ /^into:(.*)/ ? " through $1()" : '';
      problem($file, $line, "writes $what$through, $whose: change it through one of its transitions");
    }
  }

  print "check-layers: the state globals and their writers ($RESET_FILE may also assign each one whole: its " .
        "resetProgramState puts every global back to its start-up values):\n";
  my @rows = (['global', 'type', 'declared', 'writers'],
              map { [$_, $global{$_}{type}, $global{$_}{where}, join(', ', @{ $global{$_}{list} }) || '(none)'] } @order);
  my @width = (0, 0, 0);
  for my $row (@rows) { $width[$_] = length $row->[$_] > $width[$_] ? length $row->[$_] : $width[$_] for 0 .. 2 }
  printf "  %-*s  %-*s  %-*s  %s\n", $width[0], $_->[0], $width[1], $_->[1], $width[2], $_->[2], $_->[3] for @rows;
  printProblems();
  return scalar @problems;
}

# --------------------------------------------------------------------------
# Which folder's code the logic library's objects call.

# The name a source spells a symbol with: "ns::Class::method(int) const" is
# method, "vtable for ns::Class" is Class.
sub spelledName {
  my ($symbol) = @_;
  $symbol =~ s/^.*?\bthunk to //;
  $symbol =~ s/^(?:vtable|VTT|typeinfo name|typeinfo|construction vtable|guard variable) for //;
  $symbol =~ s/\(anonymous namespace\)/anonymous/g;
  $symbol =~ s/\[abi:\w+\]//g;
  1 while $symbol =~ s/<[^<>]*>//g;
  $symbol =~ s/\(.*//s;
  $symbol =~ s/.*:://s;
  $symbol =~ s/^\s+|\s+$//g;
  return $symbol;
}

# nm's lines for the objects in their own order, or nothing when nm fails.
sub symbolsOf {
  my ($demangle, @objects) = @_;
  open my $nm, '-|', 'nm', '-A', '-p', ($demangle ? '-C' : ()), @objects or return ();
  my @lines = <$nm>;
  close $nm or return ();
  return @lines;
}

sub calls {
  my ($objects, @allowedPairs) = @_;
  my (%uses, @logic);
  for (@allowedPairs) {
    my ($folder, $list) = split /=/, $_, 2;
    push @logic, $folder;
    $uses{$folder} = { map { $_ => 1 } split ' ', $list // '' };
  }
  my (@objects, %folderOf, %sourceOf);
  while (my $line = <STDIN>) {
    chomp $line;
    my ($folder, $source, $object) = split /\t/, $line;
    push @objects, $object;
    ($folderOf{$object}, $sourceOf{$object}) = ($folder, $source);
  }
  unless (@objects) {
    print "check-layers: no object of the logic library under $objects/CMakeFiles/ventarium_core.dir: build it first\n";
    return 1;
  }
  # The same symbols twice, unsorted: mangled to match them, demangled to name them.
  my @mangled = symbolsOf(0, @objects);
  my @demangled = symbolsOf(1, @objects);
  if (!@mangled || @mangled != @demangled) {
    print "check-layers: nm could not read the objects under $objects\n";
    return 1;
  }
  my (%defined, @undefined); # symbol -> folder -> strong (2) or weak (1); [object, symbol, name]
  for my $i (0 .. $#mangled) {
    next unless $mangled[$i] =~ /^(.*?\.o):\s*(?:[0-9a-fA-F]+\s+)?([A-Za-z])\s+(\S+)\s*$/;
    my ($object, $type, $symbol) = ($1, $2, $3);
    my $name = $demangled[$i] =~ /^.*?\.o:\s*(?:[0-9a-fA-F]+\s+)?[A-Za-z]\s+(.*?)\s*$/ ? $1 : $symbol;
    my $folder = $folderOf{$object} // next;
    if ($type eq 'U' || $type eq 'w' || $type eq 'v') {
      push @undefined, [$object, $symbol, $name];
    } elsif ($type =~ /^[WVu]$/) {
      $defined{$symbol}{$folder} ||= 1;
    } elsif ($type =~ /^[A-Z]$/) {
      $defined{$symbol}{$folder} = 2;
    }
  }
  my (%edge, %reported, %codeOf);
  for my $use (@undefined) {
    my ($object, $symbol, $name) = @$use;
    my $defs = $defined{$symbol} or next;
    my $from = $folderOf{$object};
    my @strong = grep { $defs->{$_} == 2 } keys %$defs;
    my @owners = sort(@strong ? @strong : keys %$defs);
    next if grep { $_ eq $from } @owners;
    my @allowed = grep { $uses{$from}{$_} } @owners;
    if (@allowed) {
      $edge{$from}{ $allowed[0] } = 1;
      next;
    }
    my $source = $sourceOf{$object};
    next if $reported{"$source\t$symbol"}++;
    $edge{$from}{$_} = 1 for @owners;
    my $spelled = spelledName($name);
    my $code = $codeOf{$source} //= strip(slurp($source) // '');
    my $line = $spelled ne '' && $code =~ /(?<![\w])\Q$spelled\E(?![\w])/ ? lineAt($code, $-[0]) : undef;
    my $verb = $name =~ /\(/ && $name !~ /^(?:vtable|VTT|typeinfo|guard variable)/ ? 'calls' : 'uses';
    my $may = join ', ', grep { $uses{$from}{$_} } @logic;
    problem($source, $line, "$verb $name of " . join(', ', map { "$_/" } @owners) . ": $from/ may use only " .
            ($may eq '' ? 'no other folder' : $may));
  }
  printProblems();
  print "check-layers: folder graph of calls (from the objects in $objects):\n";
  for my $folder (@logic) {
    my @to = grep { $edge{$folder}{$_} } @logic;
    print "  $folder -> ", (@to ? join(', ', @to) : 'nothing'), "\n";
  }
  return scalar @problems;
}

my $count = eval { $mode eq 'writers' ? writers(@ARGV) : $mode eq 'calls' ? calls(@ARGV) : die "no such check: $mode\n" };
unless (defined $count) {
  print "check-layers: $@";
  exit 255;
}
exit($count > 250 ? 250 : $count);
PERL
)"
layers() { perl -e "$layersPerl" -- "$@"; }
# Adds what a check found to the count: its exit status is the number of
# problems, 255 when it could not run.
counted() {
  local status=0
  "$@" || status=$?
  [ "$status" -eq 255 ] && echo "check-layers: the check could not run: $*"
  failures=$((failures + status))
}

checkIncludes() {
  declare -A edge # "from>to" -> first file:line that makes it

  for folder in "${logic[@]}"; do
    [ -d "$folder" ] || continue
    while IFS= read -r file; do
      file="${file#./}"
      while IFS=$'\t' read -r number kind name; do
        where="$file:$number"
        if [ "$kind" = '<' ]; then
          case "$name" in
          qcustomplot.h) fail "$where includes qcustomplot.h: the chart view belongs to ui/" ;;
          Q*)
            class="${name#QtCore/}"
            if [ "$folder" = archive ] && { [ "${name#QtSql/}" != "$name" ] || [ -e "$qtSql/$name" ]; }; then
              : # the archive's database
            elif [ "$class" != "$name" ] || [ -e "$qtCore/$name" ]; then
              contains "$class" "${forbiddenCore[@]}" &&
                fail "$where includes $name: logic gets time as calls, not from a timer or an event loop"
            elif [ "${name%%/*}" != "$name" ] || [[ "$name" =~ ^Q[A-Z] ]]; then
              fail "$where includes $name, which is not Qt Core"
            fi
            ;;
          esac
          continue
        fi

        path="$(projectPath "$file" "$name")"
        target="${path%%/*}"
        if contains "$target" "${outside[@]}"; then
          fail "$where includes $path: the logic never sees $target/"
          continue
        fi
        contains "$target" "${logic[@]}" || continue

        if [ "$folder" = base ]; then
          [ "$target" = base ] || fail "$where includes $path: base/ lies beneath every folder and uses none"
          continue
        fi
        if isExempt "$file"; then
          if ! isExempt "$path" && [ "$target" != base ] && [ "$target" != seams ] &&
            ! { [ "$target" = "$folder" ] && selfContained "$path"; }; then
            fail "$where includes $path: a state.h or a seam is included from anywhere, so it includes only" \
              "another of them, base/, or a header of its own folder that includes nothing but base/"
          fi
          continue
        fi
        [ "$target" = "$folder" ] && continue
        isExempt "$path" && continue
        [ -n "${edge[$folder>$target]:-}" ] || edge[$folder>$target]="$where"
        if ! isAllowed "$folder" "$target"; then
          may="${allowed[$folder]}"
          fail "$where includes $path: $folder/ may use only ${may// /, } besides the state.h files and the seams"
        fi
      done < <(includesOf "$file")
    done < <(sources "$folder")
  done

  # The command line has no window.
  while IFS= read -r file; do
    file="${file#./}"
    while IFS=$'\t' read -r number kind name; do
      [ "$kind" = '"' ] && [ "${name%%/*}" = ui ] &&
        fail "$file:$number includes $name: the command line uses nothing of ui/"
    done < <(includesOf "$file")
  done < <(sources app/cli)

  # The report sits beside the windows, beneath both executables.
  while IFS= read -r file; do
    file="${file#./}"
    while IFS=$'\t' read -r number kind name; do
      [ "$kind" = '"' ] || continue
      case "${name%%/*}" in
      ui | app | platform) fail "$file:$number includes $name: report/ uses the logic only, never ${name%%/*}/" ;;
      esac
    done < <(includesOf "$file")
  done < <(sources report)

  # POSIX headers only where the system is wrapped.
  while IFS= read -r file; do
    file="${file#./}"
    top="${file%%/*}"
    [ "$top" = "$file" ] && continue
    contains "$top" "${posixFree[@]}" && continue
    while IFS=$'\t' read -r number kind name; do
      [[ "$name" =~ $posixPattern ]] &&
        fail "$file:$number includes $name: POSIX headers belong to platform/ (or tools/, tests/)"
    done < <(includesOf "$file")
  done < <(sources .)

  echo "check-layers: folder graph of includes (a state.h makes no edge):"
  for folder in "${logic[@]}"; do
    targets=()
    for to in "${logic[@]}"; do
      [ -n "${edge[$folder>$to]:-}" ] && targets+=("$to")
    done
    if [ ${#targets[@]} -eq 0 ]; then
      echo "  $folder -> nothing"
    else
      list="${targets[*]}"
      echo "  $folder -> ${list// /, }"
    fi
  done
}

# The logic library's objects of a build, one "folder<TAB>source<TAB>object"
# a line; an object whose source is gone is left out.
logicObjects() {
  local dir="$1/CMakeFiles/ventarium_core.dir" folder object source
  for folder in "${logic[@]}"; do
    for object in "$dir/$folder"/*.o; do
      [ -f "$object" ] || continue
      source="${object#"$dir/"}"
      source="${source%.o}"
      [ -f "$source" ] && printf '%s\t%s\t%s\n' "$folder" "$source" "$object"
    done
  done
}

checkCalls() {
  if ! command -v nm >/dev/null; then
    fail "nm (binutils) is missing: the calls between the folders cannot be read from the objects"
    return
  fi
  local pairs=() folder
  for folder in "${logic[@]}"; do pairs+=("$folder=${allowed[$folder]}"); done
  counted layers calls "$root" "$objects" "${pairs[@]}" < <(logicObjects "$objects")
}

if ! $callsOnly; then
  checkIncludes
  counted layers writers "$root" "${stateHeaders[@]}" -- "${writing[@]}"
fi
if [ -n "$objects" ]; then
  checkCalls
else
  echo "check-layers: no build folder given (--objects BUILD): the calls between the folders are not checked"
fi

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures problem(s)"
  exit 1
fi
if $callsOnly; then
  echo "check-layers: the logic library's folders call only down the tree"
else
  echo "check-layers: the logic uses Qt Core at most, its folders form the tree, and only its writers change a state global"
fi
