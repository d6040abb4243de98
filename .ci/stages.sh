# The stages of CI, which .ci/run and tests/systems.sh source: each stage
# is one command, which says its name and its time; the verdict names every
# stage that failed.

failed=()
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  echo
  echo "### $name: $*"
  "$@" || status=$?
  if ((status == 0)); then
    echo "### $name: ok ($((SECONDS - start)) s)"
  else
    echo "### $name: FAILED (exit $status, $((SECONDS - start)) s)"
    failed+=("$name")
  fi
}

skip() {
  echo
  echo "### $1: skipped: $2"
}

verdict() {
  echo
  if ((${#failed[@]})); then
    echo "CI FAILED on $(os_name): ${failed[*]}"
    exit 1
  fi
  echo "CI passed on $(os_name): every stage ok"
  exit 0
}

os_name() {
  (. /etc/os-release && echo "$PRETTY_NAME")
}
