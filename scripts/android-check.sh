#!/usr/bin/env bash
# The example Android app (embed/android/app) checked with Android's own tools as Debian ships
# them, where there is no SDK and no Gradle:
#
#   scripts/android-check.sh [BUILD]     (default: build, as scripts/test.sh makes it)
#
# - the manifest, with what its build.gradle adds, linked by aapt2 against the platform's
#   framework-res.apk, with the content pack (BUILD/assets) as the APK's assets;
# - the assets listed (aapt list -v): the whole pack there, every sound and picture stored;
# - the APK aligned (zipalign), signed with a key made for this run alone and verified
#   (apksigner);
# - the release build's shrinking: ProGuard over the app's Java code (BUILD's compiled classes)
#   with the Android Gradle plugin's default rules, aapt2's rules for the manifest and the files
#   the release build names, and then every class, method and field the natives name still
#   there (javap).
# Each check also meets a case it must refuse, so that none passes for want of teeth.
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
app="$root/embed/android/app"
release_dir="$root/tests/android/release"
framework_res=/usr/share/android-framework-res/framework-res.apk

"$root/scripts/install-deps.sh" android

# The app's Java code as its release build compiles it, and the stand-ins of android.* it is
# compiled against (the JVM tests' build compiles both).
classes="$build/tests/embed/classes/release"
stand_ins="$build/tests/android/classes/stand_ins"
for dir in "$build/assets" "$classes" "$stand_ins"; do
  if [[ ! -d $dir ]]; then
    echo "android-check: no $dir: build the content pack and the JVM tests first (scripts/test.sh)" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
started=$SECONDS

pass() {
  echo "  ok: $*"
  passed=$((passed + 1))
}
fault() {
  echo "  FAILED: $*"
  failed=$((failed + 1))
}
# Runs a command that must fail with output matching PATTERN (the reason it must give).
refused() {
  local what=$1 pattern=$2 out
  shift 2
  if out=$("$@" 2>&1); then
    fault "$what: taken"
  elif grep -qE -- "$pattern" <<<"$out"; then
    pass "$what: refused"
  else
    fault "$what: refused, but not for its reason ($pattern): $(head -c 400 <<<"$out")"
  fi
}

# --- What build.gradle says ------------------------------------------------------------------

gradle="$app/build.gradle"
gradle_value() {
  local value
  value=$(sed -nE "s/^ *$1( *=)? +['\"]?([^'\" ]+)['\"]? *$/\\2/p" "$gradle" | head -n 1)
  [[ -n $value ]] || { echo "android-check: no $1 in $gradle" >&2; exit 1; }
  printf '%s' "$value"
}
namespace=$(gradle_value namespace)
min_sdk=$(gradle_value minSdk)
target_sdk=$(gradle_value targetSdk)
version_code=$(gradle_value versionCode)
version_name=$(gradle_value versionName)
# noCompress 'mp3', 'wav', ...
mapfile -t no_compress < <(sed -nE "s/^ *noCompress +(.*)$/\\1/p" "$gradle" | grep -oE "'[^']+'" | tr -d "'")
# The release build type's block, and the rule files it names.
release_block=$(awk '/^ *release *\{/ { on = 1 } on { print; depth += gsub(/\{/, "{"); depth -= gsub(/\}/, "}"); if (depth == 0) exit }' "$gradle")

echo "android-check: $namespace, minSdk $min_sdk, targetSdk $target_sdk, against $(aapt dump badging "$framework_res" | sed -nE "s/^sdkVersion:'([0-9]+)'/framework-res API \\1/p")"

# --- The manifest and the resources, linked by aapt2 -----------------------------------------

# Attributes the platform has and this framework-res.apk has not (it is older): aapt2 cannot
# check them, so the copy it links goes without them (only while framework-res lacks them) and
# the log names them; their values are held to their form here. NAME API VALUE-PATTERN
newer_attributes=(
  "enableOnBackInvokedCallback 33 true|false"
)
# Values of a flag attribute that framework-res's API level does not have yet: left out of the
# copy aapt2 links while framework-res is older, and named in the log. ATTRIBUTE FLAG API
newer_flags=(
  "configChanges fontWeightAdjustment 31"
  "configChanges grammaticalGender 34"
)
framework_api=$(aapt dump badging "$framework_res" | sed -nE "s/^sdkVersion:'([0-9]+)'/\1/p")

fw_attributes="$work/framework-attributes"
aapt dump resources "$framework_res" | sed -nE 's/^ *resource 0x[0-9a-f]+ android:attr\/([A-Za-z]+):.*/\1/p' |
  sort -u >"$fw_attributes"

# The manifest as the Android build hands it to aapt2 (the package named by build.gradle's
# namespace), without the attributes framework-res cannot check. Fails on a newer attribute's
# value out of its form, and on an attribute with no namespace, which aapt2 lets by and Android
# ignores.
manifest_for_aapt2() {
  local source=$1 out=$2 row name api pattern value bare
  bare=$(tr '\n' ' ' <"$source" | sed -E 's/<\?[^>]*\?>//g; s/<!--([^-]|-[^-])*-->//g' |
    grep -oE '[[:space:]][A-Za-z][A-Za-z0-9_]*="' | tr -d ' ="' | sort -u | tr '\n' ' ') || true
  if [[ -n $bare ]]; then
    echo "attributes with no namespace (android:): $bare" >&2
    return 1
  fi
  sed -E "0,/<manifest /s//<manifest package=\"$namespace\" /" "$source" >"$out"
  for row in "${newer_attributes[@]}"; do
    read -r name api pattern <<<"$row"
    grep -qx "$name" "$fw_attributes" && continue
    grep -q "android:$name=" "$out" || continue
    while read -r value; do
      [[ $value =~ ^($pattern)$ ]] || { echo "android:$name=\"$value\" is not $pattern" >&2; return 1; }
    done < <(grep -oE "android:$name=\"[^\"]*\"" "$out" | sed -E 's/.*="(.*)"/\1/')
    echo "    not checked by aapt2: android:$name (API $api, newer than framework-res)" >&2
    sed -i -E "s/[[:space:]]*android:$name=\"[^\"]*\"//g" "$out"
  done
  local flag
  for row in "${newer_flags[@]}"; do
    read -r name flag api <<<"$row"
    ((api > framework_api)) || continue
    grep -qE "android:$name=\"([^\"]*[|])?$flag([|][^\"]*)?\"" "$out" || continue
    echo "    not checked by aapt2: android:$name's $flag (API $api, newer than framework-res)" >&2
    sed -i -E "s/(android:$name=\"[^\"]*)[|]$flag([|\"])/\1\2/; s/(android:$name=\")$flag[|]/\1/" "$out"
  done
}

link_args=(-I "$framework_res" --min-sdk-version "$min_sdk" --target-sdk-version "$target_sdk"
  --version-code "$version_code" --version-name "$version_name")
for ext in "${no_compress[@]}"; do link_args+=(-0 "$ext"); done
if [[ -d $app/src/main/res ]]; then
  aapt2 compile --dir "$app/src/main/res" -o "$work/res.zip"
  link_args+=("$work/res.zip")
fi

# Links MANIFEST (with the content pack when a third argument is given) into APK, and fails
# when a class it names (an activity) is not in the app's code.
link() {
  local manifest=$1 apk=$2 assets=() named
  [[ -z ${3:-} ]] || assets=(-A "$3")
  manifest_for_aapt2 "$manifest" "$work/aapt2-manifest.xml" || return 1
  aapt2 link -o "$apk" --manifest "$work/aapt2-manifest.xml" "${link_args[@]}" \
    --proguard "$work/manifest-rules.pro" "${assets[@]}" || return 1
  while read -r named; do
    if [[ ! -f $classes/${named//.//}.class ]]; then
      echo "the manifest names $named, which is not in the app's code" >&2
      return 1
    fi
  done < <(sed -nE 's/^-keep class ([^ ]+) .*/\1/p' "$work/manifest-rules.pro")
}

# A copy of the app's manifest changed by a sed expression.
changed_manifest() {
  sed -E "$1" "$app/src/main/AndroidManifest.xml" >"$work/changed.xml"
  grep -qE "$2" "$work/changed.xml" || { echo "the case's change did not apply: $1" >&2; exit 1; }
  echo "$work/changed.xml"
}
bad_manifests=(
  # what | sed change | what it must leave | aapt2's reason
  "an attribute's name misspelt|s/android:screenOrientation=/android:screenOrientaton=/|screenOrientaton|attribute android:screenOrientaton not found"
  "an attribute's value misspelt|s/(android:screenOrientation=)\"[^\"]*\"/\\1\"sensorLandscpe\"/|sensorLandscpe|'sensorLandscpe' is incompatible with attribute screenOrientation"
  "a newer attribute's value misspelt|s/<application/<application android:enableOnBackInvokedCallback=\"ture\"/|ture|not true.false"
  "an element's name misspelt|s/<(\/?)intent-filter>/<\1intent-filtr>/|intent-filtr|unexpected element <intent-filtr>"
  "an attribute with no namespace|s/android:launchMode=/launchMode=/|[[:space:]]launchMode=|no namespace.*launchMode"
  "a flag's value misspelt|s/fontScale/fontScal/|fontScal[^e]|incompatible with attribute configChanges"
  "an activity's class misspelt|s/android:name=\"com.makeover.game.HostActivity\"/android:name=\".HostActivty\"/|HostActivty|names com.makeover.game.HostActivty, which is not in the app's code"
)

echo "aapt2 link, against framework-res.apk:"
if ! link "$app/src/main/AndroidManifest.xml" "$work/linked.apk" "$build/assets"; then
  fault "the manifest does not link: nothing more to check"
  echo "android-check: $passed passed, $failed failed"
  exit 1
fi
pass "the manifest, as build.gradle completes it, with the content pack"
# The keep rules aapt2 writes for what the manifest names, as the Android build hands them on.
cp "$work/manifest-rules.pro" "$work/app-manifest-rules.pro"
for row in "${bad_manifests[@]}"; do
  IFS='|' read -r what change mark reason <<<"$row"
  bad=$(changed_manifest "$change" "$mark")
  refused "$what" "$reason" link "$bad" "$work/bad.apk"
done
newer=$(changed_manifest 's/<application/<application android:enableOnBackInvokedCallback="true"/' enableOnBack)
if out=$(link "$newer" "$work/newer.apk" 2>&1) && grep -q "not checked by aapt2" <<<"$out"; then
  pass "an attribute newer than framework-res: left out and named"
else
  fault "an attribute newer than framework-res: $out"
fi

# --- The assets, as aapt lists them ----------------------------------------------------------

# "METHOD NAME" for each entry of the APK, METHOD Stored or Deflate (names may hold spaces).
entries() {
  aapt list -v "$1" | awk '$2 == "Stored" || $2 == "Deflate" {
    name = $9; for (i = 10; i <= NF; i++) name = name " " $i; print $2 " " name }'
}
media='\.(mp3|wav|ogg|png|jpg|jpeg|webp)$'
# Fails when a sound or a picture is compressed, or a file of the pack is not in the APK.
assets_stored() {
  local apk=$1 status=0
  entries "$apk" | sed -nE 's/^(Stored|Deflate) assets\//\1 /p' | sort -k2 >"$work/listed"
  sed -E 's/^[^ ]+ //' "$work/listed" >"$work/listed-names"
  (cd "$build/assets" && find . -type f | sed 's|^\./||' | sort) >"$work/pack-names"
  if ! cmp -s "$work/pack-names" "$work/listed-names"; then
    echo "not as in the content pack: $(diff "$work/pack-names" "$work/listed-names" | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
    status=1
  fi
  if grep -E "^Deflate .*$media" "$work/listed" | sed 's/^Deflate /compressed: assets\//' | head -n 5 | grep .; then
    status=1
  fi
  return $status
}

echo "the content pack in the APK (aapt list -v):"
pack_media=$(grep -cE "$media" <(cd "$build/assets" && find . -type f))
if out=$(assets_stored "$work/linked.apk"); then
  pass "all $(wc -l <"$work/pack-names") files of the pack there, its $pack_media sounds and pictures stored"
else
  fault "the assets: $out"
fi
missing_ext=()
for ext in $(cd "$build/assets" && find . -type f | grep -oE "$media" | sort -u | tr -d .); do
  printf '%s\n' "${no_compress[@]}" | grep -qx "$ext" || missing_ext+=("$ext")
done
if [[ ${#missing_ext[@]} -eq 0 ]]; then
  pass "build.gradle's noCompress names every kind of sound and picture in the pack"
else
  fault "build.gradle's noCompress lacks ${missing_ext[*]}: the Android build may compress them"
fi
# The same APK with one sound deflated, as a packer that is not told would store it.
sound=$(cd "$build/assets" && find . -type f -name '*.mp3' | head -n 1 | sed 's|^\./||')
cp "$work/linked.apk" "$work/deflated.apk"
mkdir -p "$work/deflate/assets"
cp "$build/assets/$sound" "$work/deflate/assets/"
(cd "$work/deflate" && jar uf "$work/deflated.apk" "assets/$sound")
refused "an APK with a sound compressed" "compressed: assets/$sound" assets_stored "$work/deflated.apk"

# --- Aligned, signed and verified ------------------------------------------------------------

echo "aligned (zipalign) and signed with a throwaway key (apksigner):"
zipalign -p -f 4 "$work/linked.apk" "$work/aligned.apk"
export ANDROID_CHECK_KEY_PASS
ANDROID_CHECK_KEY_PASS=$(od -An -N18 -tx1 /dev/urandom | tr -d ' \n')
keytool -genkeypair -keystore "$work/throwaway.p12" -storetype PKCS12 -storepass:env ANDROID_CHECK_KEY_PASS \
  -alias throwaway -keyalg RSA -keysize 2048 -validity 1 -dname "CN=throwaway" >"$work/keytool.log" 2>&1 ||
  { cat "$work/keytool.log"; exit 1; }
apksigner sign --ks "$work/throwaway.p12" --ks-pass env:ANDROID_CHECK_KEY_PASS --ks-key-alias throwaway \
  --min-sdk-version "$min_sdk" --out "$work/signed.apk" "$work/aligned.apk"
if zipalign -c -p 4 "$work/signed.apk" >/dev/null; then
  pass "every stored entry 4-byte aligned (zipalign -c -p 4)"
else
  fault "not aligned: $(zipalign -c -p -v 4 "$work/signed.apk" | grep -v OK | head -n 5)"
fi
if out=$(apksigner verify --min-sdk-version "$min_sdk" --verbose "$work/signed.apk" 2>&1); then
  pass "signature verified from API $min_sdk on ($(grep -E 'Verified using v[0-9] scheme.*true' <<<"$out" | sed -E 's/Verified using (v[0-9]).*/\1/' | tr '\n' ' ' | sed 's/ $//'))"
else
  fault "apksigner verify: $out"
fi
refused "an APK not aligned" "\(BAD - [0-9]+\)" zipalign -c -p -v 4 "$work/deflated.apk"
refused "an APK not signed" "(Missing|no) .*(signature|signed)|DOES NOT VERIFY" \
  apksigner verify --min-sdk-version "$min_sdk" "$work/aligned.apk"
cp "$work/signed.apk" "$work/tampered.apk"
(cd "$work/deflate" && jar uf "$work/tampered.apk" "assets/$sound")
refused "an APK changed after signing" "DOES NOT VERIFY" \
  apksigner verify --min-sdk-version "$min_sdk" "$work/tampered.apk"

# --- The release build's shrinking, and what the natives name --------------------------------

echo "the release build shrunk by ProGuard, then what the natives name looked up (javap):"
java "$release_dir/JavaApi.java" 8 "$work/java-api.jar" >/dev/null

# The rule files the release build names: the plugin's default file (written down here), the
# app's own and the game library's.
if ! grep -qE '^ *minifyEnabled +true' <<<"$release_block"; then
  fault "build.gradle's release build does not shrink (minifyEnabled true)"
fi
release_rules=()
while read -r file; do
  case $file in
    "getDefaultProguardFile('proguard-android-optimize.txt')") file="$release_dir/plugin_default_rules.pro" ;;
    getDefaultProguardFile*) echo "android-check: no written-down copy of $file" >&2; exit 1 ;;
    *) file=$(tr -d "'\"" <<<"$file"); file=${file//\$\{projectRoot\}/$root}; [[ $file == /* ]] || file="$app/$file" ;;
  esac
  [[ -f $file ]] || { echo "android-check: build.gradle names $file, which is not there" >&2; exit 1; }
  release_rules+=("$file")
done < <(sed -nE '/proguardFiles/,/[^,] *$/p' <<<"$release_block" |
  grep -oE "getDefaultProguardFile\('[^']+'\)|'[^']+'|\"[^\"]+\"")
echo "    rules: ${release_rules[*]#"$root/"} and aapt2's for the manifest"

# "KIND CLASS NAME DESCRIPTOR" lines for what a jar's classes hold, as jni_names.sh writes them.
jar_names() {
  javap -p -s -cp "$1" "${@:2}" 2>/dev/null | awk '
    /^[^ ].*(class|interface|enum) / && /\{$/ {
      for (i = 1; i <= NF; i++) if ($i == "class" || $i == "interface" || $i == "enum") cls = $(i + 1)
      sub(/<.*/, "", cls); print "class " cls; next }
    /^  [^ ]/ { member = $0; next }
    /^    descriptor: / {
      desc = $2; static = member ~ /(^| )static /
      if (member ~ /static \{\}/) next
      if (member ~ /\(/) {
        n = split(substr(member, 1, index(member, "(") - 1), w, " "); name = w[n]
        if (name == cls) name = "<init>"
        print (static ? "static " : "method ") cls " " name " " desc
        if (member ~ / native /) print "native " cls " " name
      } else {
        sub(/;$/, "", member); n = split(member, w, " ")
        print (static ? "staticfield " : "field ") cls " " w[n] " " desc
      }
    }' || true
}

# The folders the game library is built from: all but the desktop's own (player, content).
"$release_dir/jni_names.sh" "$root"/{app,backends,embed,engine,game,levels,screens} >"$work/named"
jar tf "$work/java-api.jar" >"$work/java-api.list"

# Shrinks the app's code with the rule files given into the jar given.
shrink() {
  local jar=$1 rules=() file
  for file in "${@:2}"; do rules+=(-include "$file"); done
  rm -f "$jar"
  proguard -injars "$classes" -outjars "$jar" -libraryjars "$stand_ins" \
    -libraryjars "$work/java-api.jar" -include "$work/app-manifest-rules.pro" "${rules[@]}" \
    >"$work/proguard.log" 2>&1 || { tail -n 20 "$work/proguard.log"; return 1; }
}
# Fails naming what of a list of names (jni_names.sh's lines) a shrunk jar lacks. The platform's
# classes (the stand-ins', Java's) are not the app's code and are not shrunk; a class that is
# neither the app's nor the platform's is missing too.
keeps_named() {
  local named=$1 jar=$2 cls
  local -a program=()
  : >"$work/program-named"
  while read -r cls; do
    if [[ -f $classes/${cls//.//}.class ]]; then
      program+=("$cls")
      awk -v c="$cls" '$2 == c' "$named" >>"$work/program-named"
    elif [[ ! -f $stand_ins/${cls//.//}.class ]] && ! grep -qxF "${cls//.//}.class" "$work/java-api.list"; then
      echo "    missing: class $cls, neither the app's nor the platform's"
      return 1
    fi
  done < <(awk '{ print $2 }' "$named" | sort -u)
  [[ ${#program[@]} -gt 0 ]] || return 0
  jar_names "$jar" "${program[@]}" | sort -u >"$work/kept"
  sort -u "$work/program-named" | comm -23 - "$work/kept" | sed 's/^/    missing: /' | grep . && return 1
  return 0
}
shrunk_keeps_named() {
  shrink "$work/case.jar" "$@" && keeps_named "$work/named" "$work/case.jar"
}

# What the natives name with a line added, as a new JNI call in the C++ would add it.
named_with() {
  { cat "$work/named"; echo "$1"; } >"$work/named-with"
  echo "$work/named-with"
}

defaults="$release_dir/plugin_default_rules.pro"
mapfile -t without_library < <(printf '%s\n' "${release_rules[@]}" | grep -v '/embed/android/consumer-rules.pro$')
mapfile -t without_app < <(printf '%s\n' "${release_rules[@]}" | grep -v '/embed/android/app/proguard-rules.pro$')
if ! shrink "$work/release.jar" "${release_rules[@]}"; then
  fault "ProGuard refuses the release build's rules"
elif out=$(keeps_named "$work/named" "$work/release.jar"); then
  pass "all $(wc -l <"$work/named") classes, methods and natives the C++ names still there"
else
  fault "the release rules lose what the natives name:"$'\n'"$out"
fi
if keeps_named "$(named_with "class java.lang.IllegalArgumentException")" "$work/release.jar" >/dev/null; then
  pass "a class of the platform's named: not the app's to keep"
else
  fault "a class of the platform's named: taken as the app's"
fi
refused "a method the natives would call and the app has not" \
  "missing: method com.makeover.game.GameAudio setVolume \(F\)V" \
  keeps_named "$(named_with "method com.makeover.game.GameAudio setVolume (F)V")" "$work/release.jar"
refused "a class the natives would name and nobody has" "missing: class com.makeover.game.Gone" \
  keeps_named "$(named_with "class com.makeover.game.Gone")" "$work/release.jar"
refused "the default rules alone" "missing: class com.makeover.game.GameAudio" shrunk_keeps_named "$defaults"
refused "without the game library's rules" "missing: method com.makeover.game.GameAudio" \
  shrunk_keeps_named "${without_library[@]}"
refused "without the app's rules" "missing: static com.makeover.game.HostActivity showInterstitial" \
  shrunk_keeps_named "${without_app[@]}"

echo "android-check took $((SECONDS - started)) s"
echo "android-check: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
