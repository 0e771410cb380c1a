#!/bin/bash
# Runs one part of a QtTest program, so that ctest can run a program that
# spends most of its time waiting on a wire's pace as several entries side by
# side. A case is a test function, or one row of a function with data, as
# QtTest takes it on its command line ("function" or "function:row"); part i
# of n runs every n-th of the program's cases, from the i-th on, in the
# program's order and in one process.
#
#   cases.sh run PROGRAM I N    runs part I of N
#   cases.sh check PROGRAM N    checks that the N parts run every function of
#                               the program, each case in exactly one part
set -u

fail() {
    echo "cases.sh: $*" >&2
    exit 1
}

# The program's cases, one a line, from QtTest's -datatags listing, whose
# lines are "Class function" or "Class function row". QtTest passes over a
# row it does not know, so the names come from the program itself.
list_cases() {
    local listing line rest
    listing=$("$1" -datatags) || fail "$1 -datatags failed"
    while IFS= read -r line; do
        [[ -n $line ]] || continue
        rest=${line#* }
        if [[ $rest == *' '* ]]; then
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

mode=${1:-}
program=${2:-}
[[ -x $program ]] || fail "no program: $program"

case $mode in
run)
    (($# == 4 && $3 >= 1 && $3 <= $4)) || fail "usage: cases.sh run PROGRAM I N"
    mapfile -t cases < <(list_cases "$program")
    pick_part cases "$3" "$4"
    # With no case named QtTest would run the whole program.
    ((${#part[@]} > 0)) || fail "part $3 of $4 of $program has no case"
    exec "$program" "${part[@]}"
    ;;
check)
    (($# == 3 && $3 >= 1)) || fail "usage: cases.sh check PROGRAM N"
    mapfile -t cases < <(list_cases "$program")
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
    ((problems == 0)) || fail "the parts of $program do not run each case once"
    echo "${#cases[@]} cases of $program in $3 parts, each in one"
    ;;
*)
    fail "usage: cases.sh run|check PROGRAM ..."
    ;;
esac
