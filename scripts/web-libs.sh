# shellcheck shell=bash
# The C libraries of the browser build, compiled with emscripten from Debian's
# own source packages into a cache outside the tree. Sourced by scripts/web.sh.
#
# web_libs_prefix prints the cache folder for this emscripten, these sources
# and this file; web_libs_ensure builds it unless it is already complete.

# Debian's source packages, pinned: name, version.
web_sources=(
  "libsdl2 2.26.5+dfsg-1"
  "libsdl2-mixer 2.6.2+dfsg-2"
  "pixman 0.42.2-1"
  "freetype 2.12.1+dfsg-5+deb12u4"
  "libspng 0.7.3-3"
  "zlib 1:1.2.13.dfsg-1"
  "pugixml 1.13-0.2"
)

web_libs_self="${BASH_SOURCE[0]}"
# Browsers run wasm SIMD: with it clang vectorises the loops of pixman's C code.
web_cflags="-O3 -msimd128 -DNDEBUG"
jobs="${jobs:-$(nproc 2>/dev/null || echo 2)}"

web_libs_prefix() {
  local em key
  em="$(dpkg-query -W -f='${Version}' emscripten)"
  key="$( (
    echo "emscripten $em"
    printf '%s\n' "${web_sources[@]}"
    cat "$web_libs_self"
  ) | sha256sum | cut -c1-12)"
  echo "${XDG_CACHE_HOME:-$HOME/.cache}/crustling/web-em${em%%~*}-$key"
}

# The machine's Debian mirror, from its own apt sources (deb822 or one-line).
debian_mirror() {
  local uri=""
  uri="$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v RS= '
    /(^|\n)Types:[^\n]*deb/ && /(^|\n)Suites:([^\n]*[ \t])?bookworm([ \t\n]|$)/ {
      if (match($0, /URIs:[ \t]*[^ \t\n]+/)) {
        s = substr($0, RSTART, RLENGTH); sub(/URIs:[ \t]*/, "", s); print s; exit
      }
    }')"
  if [ -z "$uri" ]; then
    uri="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed -E 's/\[[^]]*\]//' | awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }')"
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

# Downloads every pinned source package into $work/src, through an apt
# configuration of its own: the system's sources, lists and caches stay as they are.
fetch_sources() {
  local apt="$work/apt" mirror
  mirror="$(debian_mirror)"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$work/src"
  cat >"$apt/parts/bookworm-src.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1)
  # As root, apt would hand the download to its _apt user, who can't write here.
  if [ "$(id -u)" -eq 0 ]; then apt_opts+=(-o APT::Sandbox::User=root); fi
  echo "web libs: source packages from $mirror"
  apt-get "${apt_opts[@]}" -qq update
  local entry name version
  for entry in "${web_sources[@]}"; do
    read -r name version <<<"$entry"
    if ! (cd "$work/src" && apt-get "${apt_opts[@]}" -qq source --download-only "$name=$version" 2>"$work/apt.err"); then
      # pixman's .diff.gz is missing from the mirror; its original tarball is enough.
      if [ "$name" = pixman ] && [ -f "$work/src/pixman_${version%-*}.orig.tar.gz" ]; then continue; fi
      cat "$work/apt.err" >&2
      echo "web libs: cannot fetch $name $version (has bookworm moved on? update scripts/web-libs.sh)" >&2
      return 1
    fi
  done
}

# Unpacks one source package (Debian's patches applied) and prints its folder.
# apt checked every file against the signed index, so dpkg-source needn't.
unpack() {
  local name=$1 version=$2 dsc plain=${2#*:}
  dsc="$work/src/${name}_${plain}.dsc"
  if [ "$name" = pixman ]; then
    tar -xzf "$work/src/${name}_${plain%-*}.orig.tar.gz" -C "$work/unpacked"
    echo "$work/unpacked/$name-${plain%-*}"
  else
    dpkg-source --no-check -x "$dsc" "$work/unpacked/$name" >/dev/null
    echo "$work/unpacked/$name"
  fi
}

# ninja_archive BUILD_DIR LIBRARY.a COMPILER "FLAGS" SOURCES...
# Compiles every source with FLAGS (nproc at a time) and archives the objects.
ninja_archive() {
  local dir=$1 lib=$2 cc=$3 flags=$4 src obj objs=()
  shift 4
  mkdir -p "$dir"
  {
    echo "rule cc"
    echo "  command = $cc $flags -MD -MF \$out.d -c \$in -o \$out"
    echo "  deps = gcc"
    echo "  depfile = \$out.d"
    echo "rule ar"
    echo "  command = rm -f \$out && emar rcs \$out \$in"
    for src in "$@"; do
      obj="obj/${src#"$work"/unpacked/}.o"
      objs+=("$obj")
      echo "build $obj: cc $src"
    done
    echo "build $lib: ar ${objs[*]}"
  } >"$dir/build.ninja"
  ninja -C "$dir" -j "$jobs"
}

# A .pc file from a library's own template, its @NAME@ fields given as NAME=value.
pc_from_template() {
  local in=$1 out=$2 kv
  shift 2
  local sed_args=(-e "s|@prefix@|$prefix|g" -e "s|@exec_prefix@|\${prefix}|g"
    -e "s|@libdir@|\${exec_prefix}/lib|g" -e "s|@includedir@|\${prefix}/include|g")
  for kv in "$@"; do sed_args+=(-e "s|@${kv%%=*}@|${kv#*=}|g"); done
  mkdir -p "$(dirname "$out")"
  sed "${sed_args[@]}" "$in" >"$out"
}

emcmake_install() {
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_RELEASE="$web_cflags" -DCMAKE_CXX_FLAGS_RELEASE="$web_cflags" "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

build_zlib() {
  local src=$1
  cd "$src" || return
  CFLAGS="$web_cflags" emconfigure ./configure --static --prefix="$prefix"
  emmake make -j "$jobs" libz.a
  emmake make install
}

build_pixman() {
  local src=$1
  # --host: configure can't run what emscripten compiles.
  cd "$src" || return
  CFLAGS="$web_cflags" emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
    --disable-shared --enable-static --disable-gtk --disable-libpng --disable-openmp \
    --disable-mmx --disable-sse2 --disable-ssse3
  emmake make -j "$jobs" -C pixman install
  emmake make install-pkgconfigDATA
  rm -f "$prefix/lib/libpixman-1.la"
}

# One C file; Debian builds it without its SIMD paths, and so does this.
build_spng() {
  local src=$1
  ninja_archive "$work/spng-build" "$prefix/lib/libspng.a" emcc \
    "$web_cflags -DSPNG_STATIC -DSPNG_DISABLE_OPT=1 -I$prefix/include" "$src/spng/spng.c"
  install -D -m 644 "$src/spng/spng.h" "$prefix/include/spng.h"
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/spng.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: spng
Description: PNG decoding and encoding library
Version: 0.7.3
Requires.private: zlib
Libs: -L\${libdir} -lspng
Libs.private: -lm
Cflags: -I\${includedir} -DSPNG_STATIC
EOF
}

build_pugixml() {
  emcmake_install "$1" "$work/pugixml-build" -DPUGIXML_BUILD_TESTS=OFF
}

# Without bzip2, PNG, HarfBuzz or Brotli. zlib is the one built here, as
# Debian's own build does: FreeType's bundled copy clashes with it at link time.
build_freetype() {
  emcmake_install "$1" "$work/freetype-build" -DFT_REQUIRE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
    -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}

# SDL's CMake spends minutes probing what SDL_config_emscripten.h (picked by
# SDL_config.h under __EMSCRIPTEN__) already says, so its sources are compiled
# directly: the platform-neutral folders and the emscripten/dummy back ends.
build_sdl2() {
  local src=$1 d files=()
  for d in . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual \
    libm loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten \
    render render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic \
    timer timer/unix video video/emscripten video/yuv2rgb; do
    files+=("$src/src/$d"/*.c)
  done
  ninja_archive "$work/sdl2-build" "$prefix/lib/libSDL2.a" emcc \
    "$web_cflags -fno-strict-aliasing -I$src/include -idirafter $src/src/video/khronos" "${files[@]}"
  mkdir -p "$prefix/include/SDL2"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
  pc_from_template "$src/sdl2.pc.in" "$prefix/lib/pkgconfig/sdl2.pc" SDL_VERSION=2.26.5 \
    SDL_RLD_FLAGS= SDL_LIBS=-lSDL2 PKGCONFIG_LIBS_PRIV= SDL_STATIC_LIBS= SDL_CFLAGS=
}

# The mixer with WAV and dr_mp3 (the game's sounds are MP3) and no other codec;
# its other codec files compile to nothing without their MUSIC_* switch.
build_sdl2_mixer() {
  local src=$1
  ninja_archive "$work/mixer-build" "$prefix/lib/libSDL2_mixer.a" emcc \
    "$web_cflags -DMUSIC_WAV -DMUSIC_MP3_DRMP3 -DBUILD_SDL -I$src/include -I$src/src -I$src/src/codecs -I$prefix/include/SDL2" \
    "$src"/src/*.c "$src"/src/codecs/*.c
  install -D -m 644 "$src/include/SDL_mixer.h" "$prefix/include/SDL2/SDL_mixer.h"
  pc_from_template "$src/SDL2_mixer.pc.in" "$prefix/lib/pkgconfig/SDL2_mixer.pc" VERSION=2.6.2 \
    SDL_VERSION=2.0.9 PC_REQUIRES= PC_LIBS=
}

# step NAME FUNCTION ARGS...: runs one library's build in a subshell, its
# output in $work/NAME.log, shown only when it fails.
step() {
  local name=$1 start=$SECONDS
  shift
  # In the background, so that set -e holds inside (an `if` would switch it off).
  ("$@") >"$work/$name.log" 2>&1 &
  if ! wait $!; then
    tail -n 40 "$work/$name.log" >&2
    echo "web libs: $name failed; its log is $work/$name.log" >&2
    return 1
  fi
  echo "web libs: $name built in $((SECONDS - start)) s"
}

web_libs_ensure() {
  prefix="$(web_libs_prefix)"
  if [ -f "$prefix/.complete" ]; then
    echo "web libs: cached in $prefix"
    return 0
  fi
  # Another build of the same cache waits for this one, then finds it complete.
  mkdir -p "$(dirname "$prefix")"
  exec {lock}>"$prefix.lock"
  flock "$lock"
  if [ -f "$prefix/.complete" ]; then
    echo "web libs: cached in $prefix"
    return 0
  fi
  local start=$SECONDS entry name version
  work="$prefix.work"
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix" "$work/unpacked"
  fetch_sources
  declare -A dirs
  for entry in "${web_sources[@]}"; do
    read -r name version <<<"$entry"
    dirs[$name]="$(unpack "$name" "$version")"
  done
  # pixman's configure runs on one core for half a minute: beside the others.
  step pixman build_pixman "${dirs[pixman]}" &
  local pixman_job=$!
  step zlib build_zlib "${dirs[zlib]}"
  step spng build_spng "${dirs[libspng]}"
  step pugixml build_pugixml "${dirs[pugixml]}"
  step freetype build_freetype "${dirs[freetype]}"
  step sdl2 build_sdl2 "${dirs[libsdl2]}"
  step sdl2_mixer build_sdl2_mixer "${dirs[libsdl2-mixer]}"
  wait "$pixman_job"
  rm -rf "$prefix/share"
  printf '%s\n' "emscripten $(dpkg-query -W -f='${Version}' emscripten)" "${web_sources[@]}" >"$prefix/versions.txt"
  touch "$prefix/.complete"
  rm -rf "$work"
  flock -u "$lock"
  echo "web libs: built in $((SECONDS - start)) s into $prefix"
}
