#!/usr/bin/env bash
# Every QML module, Qt plugin and library the client loads at run time comes from a package that both the .deb's Depends and
# scripts/bootstrap install: named there, or reached from a named package through Depends (never Recommends).
#   check_runtime_packages.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1" build="$2"
qml=$(qtpaths6 --query QT_INSTALL_QML)
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)

# Plugins Qt loads by name: the X11 platform and its OpenGL, the SVG pictures and icons, JPEG covers (PNG is built
# in), the TLS backend, the FFmpeg media backend (src/platform/audio_player.cpp) and the SQLite driver of the review
# schedules (src/data/review_store.cpp).
runtime_plugins=(platforms/libqxcb.so xcbglintegrations/libqxcb-glx-integration.so imageformats/libqsvg.so
                 iconengines/libqsvgicon.so imageformats/libqjpeg.so tls/libqopensslbackend.so
                 multimedia/libffmpegmediaplugin.so sqldrivers/libqsqlite.so)
# Libraries opened by name at run time: QtKeychain's Secret Service client (the credential store).
runtime_libraries=(libsecret-1.so.0)
# Modules without a folder of their own: registered by a library that QtQuick already loads.
built_in_modules=(QtQml.Models)

# The modules a qmldir and QML files name, one a line: "required X" or "optional X". A qmldir's import, optional
# import and depends lines; a QML file's `import X` lines (quoted directory imports left out).
named_modules() { # QMLDIR_OR_QML_FILE...
  awk 'FILENAME ~ /qmldir$/ && ($1 == "depends" || $1 == "import" || ($1 == "default" && $2 == "import")) {
         print "required", ($NF == "auto" || $NF ~ /^[0-9.]+$/) ? $(NF - 1) : $NF }
       FILENAME ~ /qmldir$/ && $1 == "optional" && $2 == "import" { print "optional", $3 }
       FILENAME ~ /[.]qml$/ && $1 == "import" && $2 ~ /^[A-Za-z]/ { print "required", $2 }' "$@" | sort -u
}
# The QML files of a module folder, not those of modules in folders below it nor the Qt Design Studio sheets.
module_files() {
  find "$1" -mindepth 1 -type d \( -name designer -o -exec test -e '{}/qmldir' ';' \) -prune -o -name '*.qml' -print
}

declare -A own=() needed_by=() optional=()
for module in $(sed -n 's/^[[:space:]]*URI[[:space:]]\+\([A-Za-z0-9_.]*\).*/\1/p' "$src"/src/CMakeLists.txt); do
  own[$module]=1
done
queue=()
need() { # MODULE NEEDED_BY KIND
  [ -n "${own[$1]+set}" ] && return
  if [ -z "${needed_by[$1]+set}" ]; then
    needed_by[$1]="$2"
    [ "$3" = optional ] && optional[$1]=1
    queue+=("$1")
  elif [ "$3" = required ]; then
    unset 'optional[$1]'
  fi
}
mapfile -t client_files < <(find "$src/src" -name '*.qml')
while read -r kind module; do need "$module" "the client" "$kind"; done < <(named_modules "${client_files[@]}")

# Follows each module's qmldir, the imports of its own QML files, and its implementation modules (impl, quickimpl),
# which Qt loads from C++ without naming them: QtQuick.Dialogs makes its file dialog from QtQuick.Dialogs.quickimpl,
# whose QML needs Qt.labs.folderlistmodel.
status=0 files=() owners_of=()
for ((i = 0; i < ${#queue[@]}; i++)); do
  module="${queue[$i]}" dir="$qml/${queue[$i]//.//}"
  if [ ! -e "$dir/qmldir" ]; then
    [[ -n "${optional[$module]+set}" || " ${built_in_modules[*]} " == *" $module "* ]] && continue
    echo "QML module $module (needed by ${needed_by[$module]}) is not installed: no package holds it here"
    status=1
    continue
  fi
  files+=("$dir/qmldir") owners_of+=("QML module $module (needed by ${needed_by[$module]})")
  mapfile -t module_qml < <(module_files "$dir")
  while read -r kind dependency; do need "$dependency" "$module" "$kind"; done < <(named_modules "$dir/qmldir" "${module_qml[@]}")
  for impl in "$dir"/*impl/qmldir; do
    impl="${impl%/qmldir}"
    [ -e "$impl/qmldir" ] && need "$module.${impl##*/}" "$module" required
  done
done
# A file Qt or a library opens by name: its package is looked up with the modules'.
runtime_file() { # FOLDER FILE KIND
  if [ -e "$1/$2" ]; then
    files+=("$1/$2") owners_of+=("$3 $2")
  else
    echo "$3 $2 is not installed: no package holds it here"
    status=1
  fi
}
for plugin in "${runtime_plugins[@]}"; do runtime_file "$plugins" "$plugin" "Qt plugin"; done
for library in "${runtime_libraries[@]}"; do runtime_file "$(qtpaths6 --query QT_INSTALL_LIBS)" "$library" library; done

# The package holding each file, in one dpkg call.
declare -A package_of=()
while IFS= read -r line; do
  package_of[${line#*: }]="${line%%:*}"
done < <(dpkg -S "${files[@]}" 2>/dev/null)

# The packages apt installs for a list: the list and, transitively, every Depends and Pre-Depends without an
# alternative (an alternative may be met by another package). Packages not installed here add only themselves.
depends_of_installed=$(dpkg-query -W -f='${Package}\t${Depends}, ${Pre-Depends}\n')
installed_with() { # PACKAGE...
  printf '%s\n' "$@" | awk -F'\t' '
    FILENAME == "-" { wanted[$1]; next }
    { split($2, items, ","); for (i in items) if (items[i] !~ /[|]/) {
        item = items[i]; sub(/\(.*\)/, "", item); sub(/:any/, "", item); gsub(/[[:space:]]/, "", item)
        if (item != "") depends[$1] = depends[$1] " " item } }
    END {
      for (package in wanted) queue[++last] = package
      for (i = 1; i <= last; i++) {
        n = split(depends[queue[i]], next_ones, " ")
        for (j = 1; j <= n; j++) if (!(next_ones[j] in wanted)) { wanted[next_ones[j]]; queue[++last] = next_ones[j] }
      }
      for (package in wanted) print package
    }' - <(printf '%s\n' "$depends_of_installed")
}

# The .deb's Depends as CPack is told them; the libraries the package scan adds at packaging time are left out, so
# nothing counts as installed that only they would bring (making the package takes too long for a quick check).
mapfile -t deb_named < <(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_DEPENDS "\(.*\)")$/\1/p' "$build/CPackConfig.cmake" |
  tr ',' '\n' | grep -v '|' | sed 's/(.*)//; s/[[:space:]]//g' | grep .)
mapfile -t bootstrap_named < <(sed -n '/^packages=(/,/^)/p' "$src/scripts/bootstrap" | sed '1d; $d' | tr -s ' \n' '\n' | grep .)
declare -A deb_installs=() bootstrap_installs=()
while read -r package; do deb_installs[$package]=1; done < <(installed_with "${deb_named[@]}")
while read -r package; do bootstrap_installs[$package]=1; done < <(installed_with "${bootstrap_named[@]}")

for ((i = 0; i < ${#files[@]}; i++)); do
  package="${package_of[${files[$i]}]:-}"
  if [ -z "$package" ]; then
    echo "${owners_of[$i]}: no package holds ${files[$i]}"
    status=1
    continue
  fi
  [ -n "${deb_installs[$package]+set}" ] ||
    { echo "${owners_of[$i]}: its package $package is not in the .deb's Depends"; status=1; }
  [ -n "${bootstrap_installs[$package]+set}" ] ||
    { echo "${owners_of[$i]}: its package $package is not installed by scripts/bootstrap"; status=1; }
done
[ $status -eq 0 ] && echo "runtime packages ok: ${#files[@]} QML modules, plugins and libraries"
exit $status
