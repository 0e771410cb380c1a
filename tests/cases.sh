#!/bin/bash
# Runs one part of a QtTest program, so that ctest can run a program that
# spends most of its time waiting on a wire's pace as several entries side by
# side. A case is a test function, or one row of a function with data, as
# QtTest takes it on its command line ("function" or "function:row"); part i
# of n runs every n-th of the program's cases, from the i-th on, in the
# program's order and in one process.
#
#   cases.sh run PROGRAM I N    runs part I of N, and fails unless QtTest
#                               reports each of its cases, and no other
#   cases.sh check PROGRAM N    checks that the N parts run every function of
#                               the program, each case in exactly one part,
#                               and that the rows are those the program makes
#                               once its initTestCase has run
set -u

fail() {
    echo "cases.sh: $*" >&2
    exit 1
}

# The program's cases, one a line, from QtTest's -datatags listing, whose
# lines are "Class function" or "Class function row". QtTest passes over a
# row it does not know, so the names come from the program itself. A row
# with no name cannot be named alone: "function:" runs all of its rows.
list_cases() {
    local listing line rest
    listing=$("$1" -datatags) || fail "$1 -datatags failed"
    while IFS= read -r line; do
        [[ -n $line ]] || continue
        rest=${line#* }
        if [[ $rest == *' '* ]]; then
            [[ -n ${rest#* } ]] || fail "$1 has a row with no name in ${rest%% *}," \
                "which QtTest cannot run alone"
            printf '%s:%s\n' "${rest%% *}" "${rest#* }"
        else
            printf '%s\n' "$rest"
        fi
    done <<<"$listing"
}

# Part $2 of $3 of the cases in the array named by $1, into the array part.
pick_part() {
    local -n all=$1
    part=()
    local k
    for ((k = $2 - 1; k < ${#all[@]}; k += $3)); do
        part+=("${all[k]}")
    done
}

# The name QtTest reports a case by: "function()" or "function(row)".
reported_name() {
    if [[ $1 == *:* ]]; then
        name="${1%%:*}(${1#*:})"
    else
        name="$1()"
    fi
}

# The case a result line of QtTest's text log names, into case_named: the
# text after "Class::" is the case's name, alone or followed by a blank and a
# message. Row names may hold ") ", so the name is the shortest head that is
# one of the cases given (the array expected), else the head up to the first
# ") ".
case_of() {
    local rest=$1 head="" tail=$1
    case_named=$rest
    [[ -n ${expected[$rest]+x} ]] && return
    while [[ $tail == *') '* ]]; do
        head+="${tail%%') '*})"
        if [[ -n ${expected[$head]+x} ]]; then
            case_named=$head
            return
        fi
        head+=" "
        tail=${tail#*') '}
    done
    [[ $rest == *') '* ]] && case_named="${rest%%') '*})"
}

# Each function's rows as the program makes them once initTestCase has run,
# a line "function:row" each, or "function" for one without data. -datatags
# calls the data functions without it; asked for a row it does not have,
# QtTest names a function's rows after initTestCase, on stderr. The list may
# end without a line break: the next line of QtTest's text log, in the one
# stream of stdout and stderr, ends it.
rows_after_init() {
    local function said line class rows
    local log='(PASS|FAIL!|SKIP|XFAIL|XPASS|BPASS|BFAIL|BXPASS|BXFAIL|QDEBUG|QINFO|QWARN|QSYSTEM|QFATAL) *: '
    while IFS= read -r function; do
        function=${function%()}
        [[ -n $function ]] || continue
        # No row is named by a control character.
        said=$("$1" "$function:"$'\x01' 2>&1)
        if [[ $said == *"Function has no testdata."* ]]; then
            printf '%s\n' "$function"
            continue
        fi
        class=""
        [[ $said =~ \*{9}\ Start\ testing\ of\ ([^*]*)\ \*{9} ]] && class=${BASH_REMATCH[1]}
        if [[ -z $class || $said != *$'Available testdata:\n'* ]]; then
            printf '(no rows named for %s)\n' "$function"
            continue
        fi
        rows=${said#*$'Available testdata:\n'}
        while IFS= read -r line; do
            if [[ $line =~ ^(.*)$log ]] && [[ $line == *": $class::"* ]]; then
                [[ -z ${BASH_REMATCH[1]} ]] || printf '%s:%s\n' "$function" "${BASH_REMATCH[1]}"
                break
            fi
            printf '%s:%s\n' "$function" "$line"
        done <<<"$rows"
    done <<<"$2"
}

mode=${1:-}
program=${2:-}
[[ -x $program ]] || fail "no program: $program"

case $mode in
run)
    (($# == 4 && $3 >= 1 && $3 <= $4)) || fail "usage: cases.sh run PROGRAM I N"
    listing=$(list_cases "$program") || exit 1
    mapfile -t cases <<<"$listing"
    # QtTest runs every row of a name for it: a part that named one of two
    # rows so named would run both.
    declare -A listed=()
    for one in "${cases[@]}"; do
        [[ -z ${listed[$one]+x} ]] || fail "$program lists $one twice"
        listed[$one]=1
    done
    pick_part cases "$3" "$4"
    # With no case named QtTest would run the whole program (an empty
    # listing is one empty line).
    if ((${#part[@]} == 0)) || [[ -z ${part[0]} ]]; then
        fail "part $3 of $4 of $program has no case"
    fi
    declare -A expected=() # reported name -> a case of this part
    for one in "${part[@]}"; do
        reported_name "$one"
        expected[$name]=1
    done
    # QtTest's text log, shown as it comes: its result lines name each case
    # that ran. Meeting a row it does not know, QtTest skips the rest of
    # the part and ends with status 0.
    declare -A ran=()
    class=""
    unknown=""
    while IFS= read -r line; do
        printf '%s\n' "$line"
        if [[ $line =~ ^\*{9}\ Start\ testing\ of\ (.*)\ \*{9}$ ]]; then
            class=${BASH_REMATCH[1]}
        elif [[ $line =~ ^(PASS|FAIL!|SKIP|XFAIL|XPASS|BPASS|BFAIL|BXPASS|BXFAIL)\ *:\ (.*)$ ]]; then
            rest=${BASH_REMATCH[2]}
            [[ -n $class && $rest == "$class::"* ]] || continue
            case_of "${rest#"$class::"}"
            ran[$case_named]=1
        elif [[ $line == *"Unknown testdata for function"* || $line == *"Unknown test function"* ]]; then
            unknown+="${unknown:+; }$line"
        fi
    done < <("$program" "${part[@]}" 2>&1)
    wait $!
    status=$?
    problems=""
    [[ -z $unknown ]] || problems+=$'\n'"QtTest did not know a case: $unknown"
    for one in "${!expected[@]}"; do
        [[ -n ${ran[$one]+x} ]] || problems+=$'\n'"did not run: $one"
    done
    for one in "${!ran[@]}"; do
        [[ -n ${expected[$one]+x} || $one == "initTestCase()" || $one == "cleanupTestCase()" ]] \
            || problems+=$'\n'"ran without being named: $one"
    done
    [[ -z $problems ]] || fail "part $3 of $4 of $program did not run its ${#part[@]} cases" \
        "alone:$problems"
    exit $status
    ;;
check)
    (($# == 3 && $3 >= 1)) || fail "usage: cases.sh check PROGRAM N"
    listing=$(list_cases "$program") || exit 1
    mapfile -t cases <<<"$listing"
    functions=$("$program" -functions) || fail "$program -functions failed"
    declare -A runs=() # case -> how many parts run it
    declare -A listed=() # function -> it has a case in some part
    problems=0
    for ((i = 1; i <= $3; i++)); do
        pick_part cases "$i" "$3"
        if ((${#part[@]} == 0)); then
            echo "part $i of $3 has no case: it would run the whole program"
            problems=1
        fi
        for one in "${part[@]}"; do
            runs[$one]=$((${runs[$one]:-0} + 1))
            listed[${one%%:*}]=1
        done
    done
    declare -A told=()
    for one in "${cases[@]}"; do
        if ((${runs[$one]:-0} != 1)) && [[ -z ${told[$one]:-} ]]; then
            echo "runs ${runs[$one]:-0} times: $one"
            told[$one]=1
            problems=1
        fi
    done
    while IFS= read -r function; do
        function=${function%()}
        [[ -n $function ]] || continue
        if [[ -z ${listed[$function]:-} ]]; then
            echo "runs in no part: $function"
            problems=1
        fi
        unset "listed[$function]"
    done <<<"$functions"
    for function in "${!listed[@]}"; do
        echo "not a test function: $function"
        problems=1
    done
    # A row that a data function makes only after initTestCase is in no
    # part; one it makes only before is one QtTest does not know.
    declare -A before=()
    for one in "${cases[@]}"; do
        before[$one]=1
    done
    while IFS= read -r one; do
        if [[ -z ${before[$one]+x} ]]; then
            echo "made only once initTestCase has run, in no part: $one"
            problems=1
        fi
        before[$one]=2
    done < <(rows_after_init "$program" "$functions")
    for one in "${!before[@]}"; do
        if [[ ${before[$one]} == 1 ]]; then
            echo "not made once initTestCase has run: $one"
            problems=1
        fi
    done
    ((problems == 0)) || fail "the parts of $program do not run each case once"
    echo "${#cases[@]} cases of $program in $3 parts, each in one"
    ;;
*)
    fail "usage: cases.sh run|check PROGRAM ..."
    ;;
esac
