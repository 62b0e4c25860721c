#!/usr/bin/env bash
# web-sources.sh DIR: unpacks into DIR the sources of the libraries the browser build compiles
# for itself, pugixml, zlib and LAME (the content generator's MP3 encoder), as Debian ships them (Emscripten's own ports download from
# elsewhere and cannot be had here). apt fetches them with a source list of our own, so the
# machine's apt set-up is left as it is, and checks every file against Debian's signed indexes;
# dpkg-source unpacks each and applies Debian's patches. Nothing is fetched when DIR has them.
set -euo pipefail

dir="${1:?usage: web-sources.sh DIR}"
packages=(pugixml zlib lame)

missing=()
for p in "${packages[@]}"; do
  compgen -G "$dir/$p-*/" >/dev/null || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# shellcheck disable=SC1091
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
apt_dir="$dir/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
# The release itself and its point updates; the security archive's zlib update mends minizip,
# which is not built here.
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename-updates main
EOF
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)"
)
echo "Fetching the sources of ${missing[*]} from Debian into $dir"
apt-get -q "${apt_options[@]}" update
for p in "${missing[@]}"; do
  (cd "$dir" && apt-get -q "${apt_options[@]}" source --download-only "$p")
  (cd "$dir" && dpkg-source -x "$(ls -t "$p"_*.dsc | head -n 1)")
done
for p in "${packages[@]}"; do
  compgen -G "$dir/$p-*/" >/dev/null || { echo "web-sources.sh: no sources of $p" >&2; exit 1; }
done
