#!/usr/bin/env bash
# Lists what the game library's native code reaches in Java by name, read from its C++ sources:
# the natives it defines (its Java_* functions), and what its JNI look-ups (FindClass,
# GetMethodID, GetStaticMethodID, GetFieldID, GetStaticFieldID) and the host bridge's callers
# (callStaticVoid) name. One line for each, sorted, with classes as Java writes them:
#   class CLASS
#   method|static|field|staticfield CLASS NAME DESCRIPTOR
#   native CLASS NAME
# A look-up whose names it cannot read stops it with an error, so that none goes unchecked.
# Usage: jni_names.sh FOLDER... (the folders of the library's C++ sources)
set -euo pipefail
export LC_ALL=C

fail() {
  echo "jni_names: $*" >&2
  exit 1
}

# A source file as one line, without its comments.
flat() {
  sed -e 's://.*$::' "$1" | tr '\n' ' ' | sed -E 's:/\*([^*]|\*+[^*/])*\*+/::g'
}

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  printf '%s' "${s%"${s##*[![:space:]]}"}"
}

# The arguments of a call cut out as "NAME(ARGS...", one a line; string literals hold no commas
# here, and the last argument ends where the call does.
call_args() {
  local args=${1#*(} arg
  local -a list
  IFS=',' read -r -a list <<<"$args"
  for arg in "${list[@]}"; do
    arg=$(trim "$arg")
    if [[ $arg =~ ^(\"[^\"]*\") ]]; then
      arg=${BASH_REMATCH[1]}
    else
      arg=${arg%%)*}
    fi
    printf '%s\n' "$(trim "$arg")"
  done
}

declare -A constant
# A literal or a string constant's name, as its text; no output and status 1 for anything else.
text_of() {
  if [[ $1 =~ ^\"([^\"]*)\"$ ]]; then
    printf '%s' "${BASH_REMATCH[1]}"
  elif [[ -n ${constant[$1]+set} ]]; then
    printf '%s' "${constant[$1]}"
  else
    return 1
  fi
}

java_class() {
  printf '%s' "${1//\//.}"
}

# Java_com_makeover_game_GameLib_created: class com.makeover.game.GameLib, method created ("_1"
# stands for an underscore in a name).
natives() {
  local f=$1 fn mangled
  while read -r fn; do
    mangled=${fn#Java_}
    mangled=${mangled//_1/$'\x01'}
    if [[ $mangled == *__* || $mangled =~ _[0-9] ]]; then
      fail "$f: cannot read the native $fn (overloaded or escaped)"
    fi
    local method=${mangled##*_} cls=${mangled%_*}
    cls=${cls//_/.}
    cls=${cls//$'\x01'/_}
    echo "class $cls"
    echo "native $cls ${method//$'\x01'/_}"
  done < <(grep -oE 'JNICALL +Java_[A-Za-z0-9_]+' <<<"$2" | sed -E 's/.* //')
}

# The rows {"name", "(...)..."} of the table NAME[...] = { ... }; in the file.
table_rows() {
  local rows
  rows=$(grep -oE "$2 *\[[^]]*\] *= *\{ *(\{[^}]*\} *,? *)*\}" <<<"$3" |
    grep -oE '\{ *"[^"]*" *, *"\([^"]*" *\}' | sed -E 's/\{ *"([^"]*)" *, *"([^"]*)" *\}/\1 \2/') ||
    fail "$1: cannot read the rows of the table $2 (name, method signature)"
  printf '%s\n' "$rows"
}

# Each look-up, in the order of the file: a Get*ID finds its member in the class of the FindClass
# before it. In the host bridge the class and the method are its callers' (host_calls).
bridge_signature=""
lookups() {
  local f=$1 text=$2 cls="" call fn kind name sig
  local bridge=false
  [[ $text == *'::callStaticVoid('* ]] && bridge=true
  while IFS= read -r call; do
    fn=$(trim "${call%%(*}")
    mapfile -t args < <(call_args "$call")
    if [[ $fn == FindClass ]]; then
      if name=$(text_of "${args[0]}"); then
        cls=$(java_class "$name")
        echo "class $cls"
      elif $bridge; then
        cls=HOST
      else
        fail "$f: cannot tell the class of $fn(${args[0]})"
      fi
      continue
    fi
    case $fn in
      GetMethodID) kind=method ;;
      GetStaticMethodID) kind=static ;;
      GetFieldID) kind=field ;;
      GetStaticFieldID) kind=staticfield ;;
    esac
    [[ -n $cls ]] || fail "$f: $fn(${args[1]}) with no FindClass before it"
    if [[ $cls == HOST ]]; then
      if [[ $kind != static ]] || ! bridge_signature=$(text_of "${args[2]}"); then
        fail "$f: the host bridge's $fn(${args[1]}, ${args[2]}) is not a static method's"
      fi
    elif name=$(text_of "${args[1]}") && sig=$(text_of "${args[2]}"); then
      echo "$kind $cls $name $sig"
    elif [[ ${args[1]} =~ ^([A-Za-z_][A-Za-z0-9_]*)\[[^]]*\]\.name$ && $kind == *method* ]]; then
      table_rows "$f" "${BASH_REMATCH[1]}" "$text" | while read -r name sig; do
        echo "$kind $cls $name $sig"
      done
    else
      fail "$f: cannot read the names in $fn(${args[*]})"
    fi
  done < <(grep -oE '(FindClass|GetMethodID|GetStaticMethodID|GetFieldID|GetStaticFieldID) *\(([^;"]|"[^"]*")*' <<<"$text")
}

# The host bridge's callers: callStaticVoid(CLASS, METHOD), where METHOD is a literal or the
# parameter of a function of the file called with literals (callHost("showInterstitial")).
# Declarations and an override handing its own parameters on are not calls.
host_calls() {
  local f=$1 text=$2 call cls method wrapper found
  while IFS= read -r call; do
    [[ $call == *std::string* ]] && continue
    mapfile -t args < <(call_args "$call")
    if [[ $text == *'::callStaticVoid('* && ! ${args[0]} =~ ^\" && -z ${constant[${args[0]}]+set} ]]; then
      continue
    fi
    cls=$(text_of "${args[0]}") || fail "$f: cannot tell the class of callStaticVoid(${args[*]})"
    cls=$(java_class "$cls")
    if method=$(text_of "${args[1]}"); then
      echo "$cls $method"
      continue
    fi
    wrapper=$(grep -oE "[A-Za-z_][A-Za-z0-9_]* *\( *const char *\* *${args[1]} *\)" <<<"$text" |
      sed -E 's/ *\(.*//' | head -n 1) || true
    [[ -n $wrapper ]] || fail "$f: cannot tell the method of callStaticVoid(${args[*]})"
    found=$(grep -oE "[^A-Za-z0-9_]$wrapper *\( *\"[^\"]*\" *\)" <<<"$text" | sed -E 's/.*"(.*)".*/\1/') ||
      fail "$f: $wrapper(${args[1]}) is never called with a name"
    while read -r method; do echo "$cls $method"; done <<<"$found"
  done < <(grep -oE 'callStaticVoid *\([^;)]*\)' <<<"$text")
}

[[ $# -gt 0 ]] || fail "usage: jni_names.sh FOLDER..."
mapfile -t sources < <(find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
[[ ${#sources[@]} -gt 0 ]] || fail "no C++ sources in $*"
# Only the files that can name something: the others are not read further.
mapfile -t sources < <(grep -lE 'JNICALL|FindClass|Get(Static)?(Method|Field)ID|callStaticVoid|constexpr const char' "${sources[@]}" || true)

declare -A text
for f in "${sources[@]}"; do
  text[$f]=$(flat "$f")
  while read -r name value; do
    [[ -n $name ]] && constant[$name]=$value
  done < <(grep -oE 'constexpr const char *\* *[A-Za-z_][A-Za-z0-9_]* *= *"[^"]*"' <<<"${text[$f]}" |
    sed -E 's/.*\* *([A-Za-z_0-9]+) *= *"([^"]*)"/\1 \2/')
done

{
  hosts=""
  for f in "${sources[@]}"; do
    natives "$f" "${text[$f]}"
    lookups "$f" "${text[$f]}"
    calls=$(host_calls "$f" "${text[$f]}")
    [[ -z $calls ]] || hosts+="$calls"$'\n'
  done
  while read -r cls method; do
    [[ -n $cls ]] || continue
    [[ -n $bridge_signature ]] || fail "a host call ($cls $method) but no host bridge looking it up"
    echo "class $cls"
    echo "static $cls $method $bridge_signature"
  done <<<"$hosts"
} | sort -u
