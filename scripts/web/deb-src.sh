# Sourced by the web scripts: makes sure apt knows where Debian's source packages are. A machine
# whose sources list only binary packages gets a matching deb-src entry beside them (once).
tessera_web_ensure_deb_src() {
  local sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local added=/etc/apt/sources.list.d/tessera-deb-src
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$added.sources" >/dev/null
  elif [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' | $sudo tee "$added.list" >/dev/null
  fi
  $sudo apt-get update
}
