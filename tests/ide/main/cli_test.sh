#!/usr/bin/env bash
# Runs the built zephrel executable the way a script would: one case per
# call, in a fresh directory with a home of its own (so no real settings are
# touched), checking output, exit code and files.
#   cli_test.sh <case> <zephrel> <data directory>
set -uo pipefail
case_name="$1"; zephrel="$2"; data="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"; cd "$work"; cp "$data"/* .
unset DISPLAY WAYLAND_DISPLAY
# Under AddressSanitizer: Qt's offscreen plug-in keeps objects to the end
# (full stacks are needed to recognise them). No effect in other builds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp"

fail() { echo "FAIL [$case_name]: $*" >&2; exit 1; }
# run <expected exit code> <arguments...>: output of both streams in $out.
run() {
  local expected="$1"; shift
  out="$("$zephrel" "$@" 2>&1)"; local code=$?
  [ "$code" -eq "$expected" ] || fail "zephrel $* ended with $code, not $expected; output:
$out"
}
expect_text() { grep -qF -- "$1" <<<"$out" || fail "missing \"$1\" in:
$out"; }

case "$case_name" in
  help_and_version)
    run 0 --help; expect_text "zephrel [options]"; expect_text "-convert <source> <destination>"
    run 0 --version; expect_text "Zephrel "; expect_text "ZARVIK/C interface"
    ;;
  no_arguments)
    run 0; expect_text "the user interface comes with the main window"
    settings="$XDG_CONFIG_HOME/Korvane/Zephrel.ini"
    id="$(grep '^uuid=' "$settings")" || fail "no installation identifier in $settings"
    grep -Eq '^uuid=[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' <<<"$id" \
      || fail "not a UUID without braces: $id"
    run 0
    [ "$id" = "$(grep '^uuid=' "$settings")" ] || fail "a valid identifier was replaced"
    ;;
  xml_legacy_roundtrip)
    # The XML form written by the program is the reference: XML -> line
    # form -> XML gives it back unchanged, and so does the line form.
    run 0 -convert prog.zeph first.zeph
    run 0 -convert first.zeph middle.dev
    run 0 -convert middle.dev second.zeph
    cmp -s first.zeph second.zeph || fail "XML -> dev -> XML changed the program: $(diff first.zeph second.zeph)"
    run 0 -convert second.zeph again.dev
    cmp -s middle.dev again.dev || fail "the line form changed: $(diff middle.dev again.dev)"
    grep -q '<procedure name="twice">' second.zeph || fail "procedure twice lost"
    ;;
  type_word_destination)
    run 0 -convert prog.zeph dev
    [ -s prog.dev ] || fail "prog.dev not written next to the source"
    ;;
  library_to_program)
    run 0 -convert tools.zppl tools.zeph
    grep -q '<procedure name="inc">' tools.zeph || fail "library procedure inc missing"
    grep -q '<procedure name="scale">' tools.zeph || fail "library procedure scale missing"
    grep -q '<procedure name="main">' tools.zeph || fail "no main procedure"
    ;;
  refused_kinds)
    run 2 -convert prog.zeph prog.zppl; expect_text "It is not allowed to convert Zephrel programs into"
    run 2 -convert tools.zppl tools.zphp; expect_text "It is not allowed to convert Zephrel procedure libraries"
    [ ! -e prog.zppl ] && [ ! -e tools.zphp ] || fail "a refused conversion wrote a file"
    ;;
  two_destination_types)
    run 1 -convert prog.zeph cpp txt
    expect_text "Using the -convert option you cannot pass more than one destination file types!"
    expect_text "Usage:"
    ;;
  com_before_convert)
    run 1 -COM -convert prog.zeph cs
    expect_text "-COM is an option for converting an Zephrel file;"
    ;;
  empty_protect)
    run 1 -convert prog.zeph out.zeph -protect:
    expect_text "immediatly after the option -protect: a password is required (without space)!"
    ;;
  locked_without_unlock)
    run 0 -convert add_one.zphp locked.zphp -protect:secret
    grep -q "<xb>" locked.zphp || fail "the protected procedure was written in clear"
    before="$(sha256sum locked.zphp)"
    run 2 -convert locked.zphp copy.zphp
    expect_text "This conversion of locked files is only allowed in"
    run 2 -convert locked.zphp copy.zphp -unlock:wrong
    expect_text "Wrong Password for Procedure"
    [ "$before" = "$(sha256sum locked.zphp)" ] || fail "the locked file changed"
    [ ! -e copy.zphp ] || fail "a refused conversion wrote its destination"
    echo secret | "$zephrel" -convert locked.zphp open.zphp -unprotect:- >/dev/null 2>&1 \
      || fail "unprotecting with the password from standard input failed"
    grep -q "Out := In + 1" open.zphp || fail "the unprotected body is not readable"
    ;;
  protected_program_and_library)
    run 0 -convert prog.zeph locked.zeph -protect:pw
    run 2 -convert locked.zeph copy.dev; expect_text "only allowed in"
    run 2 -convert locked.zeph copy.zeph -unlock:bad; expect_text "Wrong Password"
    run 0 -convert locked.zeph open.zeph -unprotect:pw
    ! grep -q "<xb>" open.zeph || fail "unprotecting left protected procedures"
    grep -q "Out := 2 \* In" open.zeph || fail "the procedure body is not readable"
    run 0 -convert tools.zppl locked.zppl -protect:pw
    run 2 -convert locked.zppl copy.zeph; expect_text "only allowed in"
    run 0 -convert locked.zppl open.zeph -unlock:pw
    ;;
  delete_local_procs)
    mkdir ext; cp add_one.zphp ext/
    run 0 "-external_proc_path:$work/ext" -convert uses_add_one.zeph slim.zeph -delete_local_procs
    ! grep -q '<procedure name="add_one">' slim.zeph || fail "the local copy of add_one stayed"
    grep -q '<procedure name="unused_helper">' slim.zeph || fail "a procedure without external twin went"
    run 0 -convert uses_add_one.zeph lean.zeph -delete_unused_local_procs
    grep -q '<procedure name="add_one">' lean.zeph || fail "a used procedure went"
    ;;
  directory_conversion)
    mkdir src dst src/sub; cp prog.zeph add_one.zphp src/; cp prog.zeph src/sub/
    run 0 -convert src dst
    [ -s dst/prog.zeph ] && [ -s dst/add_one.zphp ] || fail "a file of the directory was not converted"
    [ ! -e dst/sub ] || fail "a sub-directory was converted"
    ;;
  preferences_at_startup)
    run 0 -load_preferences prefs.ini
    grep -q '^RecentNum=5$' "$XDG_CONFIG_HOME/Korvane/Zephrel.ini" || fail "the preferences were not imported"
    run 0 -use_preferences mine.ini
    grep -q '^uuid=' mine.ini || fail "-use_preferences did not take the file"
    run 1 -add_preferences missing.ini; expect_text "Could not find preferences file 'missing.ini'"
    run 1 -add_preferences prefs.ini -use_preferences mine.ini; expect_text "can not be used together"
    ;;
  source_code_export)
    # The same text the writers' own tests store, whatever the road.
    golden="$data/../../../data/export/golden"
    for type in txt c cpp; do
      run 0 -convert procedures.zeph "out.$type"
      sed -E 's/(Version )[0-9][0-9.]*/\1<version>/' "out.$type" | cmp -s - "$golden/$type/procedures.$type" \
        || fail "out.$type differs from the stored export: $(sed -E 's/(Version )[0-9][0-9.]*/\1<version>/' "out.$type" | diff - "$golden/$type/procedures.$type")"
    done
    run 0 -convert procedures.zeph cpp
    cmp -s procedures.cpp out.cpp || fail "the type word wrote another file than the file name"
    out="$("$zephrel" -convert procedures.zeph - c 2>/dev/null)" || fail "exporting to standard output failed"
    [ "$out" = "$(cat out.c)" ] || fail "standard output holds another export"
    ;;
  library_and_procedure_export)
    run 0 -convert tools.zppl tools.cpp
    grep -q "^void inc (ZTuple zv_In, ZTuple \*zv_Out)$" tools.cpp || fail "library procedure inc not exported"
    grep -q "TupleMult(zv_In, ZTuple(10LL))" tools.cpp || fail "the body of scale not exported"
    run 0 -convert tools.zppl decl.c -external_procs_only_interfaces
    grep -q "^void scale (Ztuple zv_In, Ztuple \*zv_Out);$" decl.c || fail "no declaration of scale"
    ! grep -q "zv_Out" <(sed -n '/Procedure declarations/,$p' decl.c | grep -v ");$") || fail "bodies exported with only interfaces asked"
    run 0 -convert add_one.zphp c
    grep -q "^void add_one (Ztuple zv_In, Ztuple \*zv_Out)$" add_one.c || fail "procedure add_one not exported"
    if [ -n "${ZEPH_EXPORT_INCLUDE_DIRS:-}" ]; then
      flags=(); IFS=: read -ra dirs <<<"$ZEPH_EXPORT_INCLUDE_DIRS"; for d in "${dirs[@]}"; do flags+=("-I$d"); done
      g++ -std=c++17 -Wall -Werror "${flags[@]}" -c tools.cpp -o tools.o || fail "the library export does not compile"
      gcc -std=c11 -Wall -Werror "${flags[@]}" -c add_one.c -o add_one.o || fail "the procedure export does not compile"
    fi
    ;;
  locked_export)
    run 0 -convert procedures.zeph locked.zeph -protect:pw
    echo "kept" > locked.cpp
    run 2 -convert locked.zeph locked.cpp; expect_text "This conversion of locked files is only allowed in"
    [ "$(cat locked.cpp)" = "kept" ] || fail "a refused export changed its target"
    run 0 -convert locked.zeph open.cpp -unprotect:pw
    grep -q "void measure" open.cpp || fail "the unprotected program was not exported"
    ;;
  com_export)
    # A .bas destination is Visual Basic 6; with -COM .vb and .cs are
    # written for the library's COM interface.
    run 0 -convert prog.zeph prog.bas
    grep -q '^Attribute VB_Name = "ZephrelExportProg"' prog.bas || fail "no module name in prog.bas"
    grep -q "Private Sub action()" prog.bas || fail "no main procedure in prog.bas"
    run 0 -convert prog.zeph prog.vb -COM
    grep -q "^Imports ZARVIKXLib" prog.vb || fail "prog.vb is not written for the COM interface"
    run 0 -convert prog.zeph prog.cs -COM
    grep -q "^using ZARVIKXLib;" prog.cs || fail "prog.cs is not written for the COM interface"
    grep -q "private void action()" prog.cs || fail "no main procedure in prog.cs"
    run 0 -convert prog.zeph - bas; expect_text "Attribute VB_Name"
    ;;
  visual_basic_export)
    # Without -COM a .vb destination is Visual Basic .NET for the .NET interface.
    run 0 -convert prog.zeph prog.vb
    grep -q "^Module ZephrelExportProg" prog.vb || fail "no exported module in prog.vb"
    grep -q "Public Sub action()" prog.vb || fail "no main procedure in prog.vb"
    ;;
  csharp_export)
    # Without -COM a .cs destination is C# for the .NET interface.
    run 0 -convert prog.zeph prog.cs
    grep -q "public partial class ZephrelExport" prog.cs || fail "no exported class in prog.cs"
    grep -q "public void action()" prog.cs || fail "no main procedure in prog.cs"
    run 0 -convert prog.zeph cs
    ;;
  invalid_lines_export)
    # prog.zeph calls a procedure as a function: not a valid line.
    run 0 -convert prog.zeph prog.c
    expect_text "Invalid program lines exist."; expect_text "procedure: main; line: 6; Y := twice(X)"
    [ -s prog.c ] || fail "the export with a warning wrote nothing"
    run 2 -convert prog.zeph batch.c -no_msg_box
    expect_text "The following program lines are invalid:"
    [ -s batch.c ] || fail "the batch export did not write before failing"
    ;;
  stdout_destination)
    out="$("$zephrel" -convert prog.zeph - zeph 2>/dev/null)" || fail "writing to standard output failed"
    grep -q '<procedure name="twice">' <<<"$out" || fail "standard output holds no program"
    [ ! -e ./-zeph ] && [ ! -e ./zeph ] || fail "a file was written instead"
    ;;
  *)
    fail "unknown case" ;;
esac
echo "ok [$case_name]"
