# The stages of CI, which .ci/run and tests/systems.sh source: each stage
# is one command, which says its name and its time; the verdict names every
# stage that failed.
failed=()
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  printf '\n### %s: %s\n' "$name" "$*"
  "$@" || status=$?
  if ((status == 0)); then
    echo "### $name: ok ($((SECONDS - start)) s)"
  else
    echo "### $name: FAILED (exit $status, $((SECONDS - start)) s)"
    failed+=("$name")
  fi
}

skip() {
  printf '\n### %s: skipped: %s\n' "$1" "$2"
}

verdict() {
  local os
  os=$(. /etc/os-release && echo "$PRETTY_NAME")
  if ((${#failed[@]})); then
    printf '\nCI FAILED on %s: %s\n' "$os" "${failed[*]}"
    exit 1
  fi
  printf '\nCI passed on %s: every stage ok\n' "$os"
  exit 0
}
