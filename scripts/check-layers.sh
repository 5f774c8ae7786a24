#!/usr/bin/env bash
# Fails when an #include in engine/, Classes/, desktop/ or tools/ runs against the layers,
# printing "file:line: <include> (reason)" for each. The layers: the engine below the game
# (Classes/) below the desktop program (desktop/); an engine module includes only itself
# and the modules it depends on; SDL only in the SDL backends; each tool on its own.
# The module graph is read from the CMake files, where the build takes it from:
#   engine/CMakeLists.txt     foreach(mod ...)        the modules in dependency order
#   engine/**/CMakeLists.txt  crustling_module(NAME ... DEPS ...)
#   Classes/CMakeLists.txt    foreach(mod ...)        the modules the game links
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Where SDL's headers may be included (folders, from the repository root).
sdl_folders="desktop/ engine/sound/sdl/"

{
  # "ORDER a b ...", "GAME a b ...": the foreach(mod ...) lists.
  for pair in ORDER:engine/CMakeLists.txt GAME:Classes/CMakeLists.txt; do
    printf '%s ' "${pair%%:*}"
    tr '\n' ' ' < "${pair#*:}" | grep -oE 'foreach\(mod [^)]*\)' | head -1 | sed -E 's/foreach\(mod |\)//g'

  done
  # "MODULE name dir deps...": every crustling_module call, however many lines it takes.
  git ls-files --cached --others --exclude-standard -- 'engine/*CMakeLists.txt' |
    while read -r cml; do
      { tr '\n' ' ' < "$cml" | grep -oE 'crustling_module\([^)]*\)' || true; } |
        awk -v dir="$(dirname "$cml")" '{
          gsub(/crustling_module\(|\)/, ""); out = "MODULE " $1 " " dir; deps = 0
          for (i = 2; i <= NF; i++) {
            if ($i == "DEPS") { deps = 1; continue }
            if ($i == "SOURCES" || $i == "LIBS") { deps = 0; continue }
            if (deps) out = out " " $i
          }
          print out
        }'
    done
  git ls-files --cached --others --exclude-standard | sed 's/^/FILE /'
  git grep --untracked -n -E '^[[:space:]]*#[[:space:]]*include' -- engine Classes desktop tools | sed 's/^/INC /'
} | awk -v sdl_folders="$sdl_folders" '
function normalize(path,    n, parts, out, i, k) {
  n = split(path, parts, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "." || parts[i] == "") continue
    if (parts[i] == ".." && k > 0 && stack[k] != "..") { k--; continue }
    stack[++k] = parts[i]
  }
  out = ""
  for (i = 1; i <= k; i++) out = out (i > 1 ? "/" : "") stack[i]
  return out
}
# The engine module a path belongs to (longest folder), or "".
function module_of(path,    m, best, len) {
  best = ""; len = 0
  for (m in mdir)
    if (index(path, mdir[m] "/") == 1 && length(mdir[m]) > len) { best = m; len = length(mdir[m]) }
  return best
}
# "engine:<module>", "game", "desktop", "tools/<tool>" or the top folder.
function layer_of(path,    m, parts) {
  if (index(path, "engine/") == 1) { m = module_of(path); return m == "" ? "engine" : "engine:" m }
  if (index(path, "Classes/") == 1) return "game"
  if (index(path, "desktop/") == 1) return "desktop"
  split(path, parts, "/")
  if (parts[1] == "tools") return "tools/" parts[2]
  return parts[1]
}
function describe(layer) {
  if (layer == "game") return "the game (Classes/)"
  if (layer == "desktop") return "the desktop program (desktop/)"
  if (index(layer, "engine:") == 1) return "engine module " substr(layer, 8)
  return layer "/"
}
function depends(m, n,    i, k, d) {
  if (m == n) return 1
  if ((m SUBSEP n) in closure) return closure[m, n]
  closure[m, n] = 0
  k = split(mdeps[m], d, " ")
  for (i = 1; i <= k; i++) if (depends(d[i], n)) { closure[m, n] = 1; break }
  return closure[m, n]
}
function is_sdl(name) { return name ~ /^SDL2?\// || name ~ /^SDL(_[A-Za-z0-9_]+)?\.h$/ }
function sdl_allowed(file,    i, k, f) {
  k = split(sdl_folders, f, " ")
  for (i = 1; i <= k; i++) if (index(file, f[i]) == 1) return 1
  return 0
}
function bad(where, inc, reason) { print where ": " inc " (" reason ")"; faults++ }
# Why "from" (a layer) may not include "to", or "".
function against(from, to, fm, tm, i) {
  if (from == to) return ""
  if (index(from, "engine:") == 1) {
    fm = substr(from, 8)
    if (index(to, "engine:") != 1) return "the engine does not include " describe(to)
    tm = substr(to, 8)
    if (depends(fm, tm)) return ""
    if (rank[tm] > rank[fm]) return "engine module " fm " comes before " tm " and does not depend on it"
    return "engine module " fm " does not depend on " tm
  }
  if (from == "game") {
    if (index(to, "engine:") == 1) {
      tm = substr(to, 8)
      for (i = 1; i <= ngame; i++) if (depends(game[i], tm)) return ""
      return "the game does not link engine module " tm
    }
    return "the game does not include " describe(to)
  }
  if (from == "desktop") {
    if (index(to, "engine:") == 1 || to == "game") return ""
    return "the desktop program does not include " describe(to)
  }
  if (index(from, "tools/") == 1) {
    if (index(to, "engine:") == 1) return ""
    return from " does not include " describe(to)
  }
  return ""
}
BEGIN { sdl_list = sdl_folders; gsub(/ /, " and ", sdl_list) }
$1 == "ORDER" { for (i = 2; i <= NF; i++) order[$i] = i - 1; next }
$1 == "GAME" { for (i = 2; i <= NF; i++) game[++ngame] = $i; next }
$1 == "MODULE" {
  mdir[$2] = $3; mdeps[$2] = ""
  for (i = 4; i <= NF; i++) mdeps[$2] = mdeps[$2] " " $i
  next
}
$1 == "FILE" { files[$2] = 1; next }
$1 == "INC" {
  if (!ranked) {
    ranked = 1
    # A module ranks by its folder under engine/ in the foreach list, nested ones after it.
    for (m in mdir) {
      split(mdir[m], p, "/"); depth = split(mdir[m], q, "/")
      if (!(p[2] in order)) { print mdir[m] "/CMakeLists.txt: module " m " is not in engine/CMakeLists.txt"; faults++ }
      rank[m] = order[p[2]] * 10 + depth
    }
    for (m in mdir) {
      k = split(mdeps[m], d, " ")
      for (i = 1; i <= k; i++) {
        if (!(d[i] in mdir)) { print mdir[m] "/CMakeLists.txt: DEPS " d[i] " (no such module)"; faults++ }
        else if (rank[d[i]] >= rank[m]) {
          print mdir[m] "/CMakeLists.txt: DEPS " d[i] " (" d[i] " does not come before " m " in engine/CMakeLists.txt)"
          faults++
        }
      }
    }
  }
  line = substr($0, 5)
  c = index(line, ":"); file = substr(line, 1, c - 1); line = substr(line, c + 1)
  c = index(line, ":"); where = file ":" substr(line, 1, c - 1); text = substr(line, c + 1)
  if (!match(text, /include[ \t]*[<"][^<>"]+[>"]/)) next   # a macro (FT_FREETYPE_H)
  inc = substr(text, RSTART, RLENGTH); sub(/^include[ \t]*/, "", inc)
  name = substr(inc, 2, length(inc) - 2); quoted = substr(inc, 1, 1) == "\""
  count++
  if (is_sdl(name) && !sdl_allowed(file)) { bad(where, inc, "SDL only in " sdl_list); next }
  dir = file; sub(/\/[^\/]*$/, "", dir)
  target = ""
  if (quoted && ((cand = normalize(dir "/" name)) in files)) target = cand
  else if (name in files) target = name
  else if (quoted && (("Classes/" name) in files)) target = "Classes/" name
  if (target == "") next   # outside the tree
  reason = against(layer_of(file), layer_of(target))
  if (reason != "") bad(where, inc, reason)
}
END {
  if (faults) { fflush(); print faults " finding(s) against the layers" > "/dev/stderr"; exit 1 }
  print "All " count " includes in engine/, Classes/, desktop/ and tools/ follow the layers."
}'
