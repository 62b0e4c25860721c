#!/usr/bin/env bash
# jni_names.sh on small sources, a case a row: the list it must print, or the error it must stop
# with. A source's lines are separated by "\n"; "@@ NAME" starts another file.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# name | source | "list:" lines separated by "&" (sorted), or "error:" a pattern
cases=(
  'literal names, each to its kind|jclass c = env->FindClass("com/x/Audio");\nenv->GetMethodID(c, "play", "(Ljava/lang/String;I)V");\nenv->GetStaticMethodID(c, "make", "()Lcom/x/Audio;");\nenv->GetFieldID(c, "id", "J");\nenv->GetStaticFieldID(c, "volume", "F");|list:class com.x.Audio&field com.x.Audio id J&method com.x.Audio play (Ljava/lang/String;I)V&static com.x.Audio make ()Lcom/x/Audio;&staticfield com.x.Audio volume F'
  'a class named by a constant, a call over lines|constexpr const char* kHost = "com/x/Host";\nvoid f(JNIEnv* env) {\n  jclass c = env->FindClass(kHost);\n  env->GetStaticMethodID(c,\n      "quit", "()V");\n}|list:class com.x.Host&static com.x.Host quit ()V'
  'each member in the class found before it|env->FindClass("a/One");\nenv->GetMethodID(c, "first", "()V");\nenv->FindClass("a/Two");\nenv->GetMethodID(c, "second", "()V");|list:class a.One&class a.Two&method a.One first ()V&method a.Two second ()V'
  'a table of methods|const Call kCalls[2] = {\n    {"start", "(I)V"},\n    {"stop", "()V"},\n};\nvoid f() {\n  cls = env->FindClass("a/Player");\n  for (int m = 0; m < 2; ++m) ids[m] = env->GetMethodID(cls, kCalls[m].name, kCalls[m].signature);\n}|list:class a.Player&method a.Player start (I)V&method a.Player stop ()V'
  'natives, with underscores in names|JNIEXPORT void JNICALL Java_com_x_Game_1Lib_on_1tap(JNIEnv*, jclass) {}\nJNIEXPORT jint JNICALL Java_com_x_Game_1Lib_size(JNIEnv*, jclass) { return 0; }|list:class com.x.Game_Lib&native com.x.Game_Lib on_tap&native com.x.Game_Lib size'
  'the host bridge and its callers|@@ bridge.cpp\nbool Bridge::callStaticVoid(const std::string& classPath, const std::string& method) {\n  jclass cls = env->FindClass(classPath.c_str());\n  jmethodID id = env->GetStaticMethodID(cls, method.c_str(), "()V");\n}\n@@ calls.cpp\nconstexpr const char* kActivity = "a/Activity";\nvoid callHost(const char* method) { host().callStaticVoid(kActivity, method); }\nvoid ad() { callHost("showAd"); }\nvoid back() { callHost("goBack"); }\nvoid rate() { host().callStaticVoid(kActivity, "rate"); }|list:class a.Activity&static a.Activity goBack ()V&static a.Activity rate ()V&static a.Activity showAd ()V'
  'look-ups in comments are not look-ups|// env->FindClass("a/Gone");\n/* env->GetMethodID(c, "gone",\n   "()V"); */\nint x = 1; /* a * b */|list:'
  'a member named by a variable|env->FindClass("a/B");\nenv->GetMethodID(c, name, "()V");|error:cannot read the names in GetMethodID'
  'a class named by a variable|env->FindClass(path.c_str());|error:cannot tell the class of FindClass'
  'a member before any class|env->GetMethodID(c, "run", "()V");|error:with no FindClass before it'
  'an overloaded native|JNIEXPORT void JNICALL Java_a_B_f__I(JNIEnv*, jclass, jint) {}|error:cannot read the native Java_a_B_f__I'
  'a host call with no host bridge|constexpr const char* kActivity = "a/Activity";\nvoid f() { host().callStaticVoid(kActivity, "quit"); }|error:no host bridge'
  'a host call through a name nobody gives|constexpr const char* kActivity = "a/Activity";\nvoid call(const std::string& m) { host().callStaticVoid(kActivity, m.c_str()); }|error:cannot tell the method of callStaticVoid'
)

passed=0
failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r name source expect <<<"$row"
  rm -rf "$work/src"
  mkdir -p "$work/src"
  file="$work/src/source.cpp"
  while IFS= read -r line; do
    if [[ $line == '@@ '* ]]; then
      file="$work/src/${line#@@ }"
    else
      printf '%s\n' "$line" >>"$file"
    fi
  done < <(printf '%b\n' "$source")
  out=$(bash "$here/jni_names.sh" "$work/src" 2>&1)
  status=$?
  case $expect in
    list:*)
      want=$(tr '&' '\n' <<<"${expect#list:}")
      [[ $status -eq 0 && $out == "$want" ]] && ok=true || ok=false
      ;;
    error:*)
      [[ $status -ne 0 ]] && grep -qE -- "${expect#error:}" <<<"$out" && ok=true || ok=false
      ;;
  esac
  if $ok; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED: %s\n  wanted: %s\n  got (status %s):\n%s\n' "$name" "$expect" "$status" "$out"
  fi
done
echo "jni_names: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
