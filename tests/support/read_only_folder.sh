#!/usr/bin/env bash
# A folder the program cannot write, as on a CD or a write-protected stick:
#   read_only_folder.sh mount FOLDER    FOLDER/view shows FOLDER/source, read-only
#   read_only_folder.sh unmount FOLDER
# The tests run as root under Wine, and root writes in spite of a folder's
# permission bits or Wine's read-only attribute; a write to a read-only bind
# mount is refused to every writer by the kernel. The test writes its files
# into source/ and reads them through view/ (cmake: sms_read_only_folder).
set -euo pipefail
action="$1"
folder="$2"
view="$folder/view"

unmount() {
  while mountpoint -q "$view"; do umount "$view"; done
}

case "$action" in
  mount)
    unmount
    rm -rf "$folder"
    mkdir -p "$folder/source" "$view"
    mount --bind "$folder/source" "$view"
    mount -o remount,bind,ro "$view"
    if touch "$view/probe" 2>/dev/null; then
      echo "read_only_folder.sh: $view can still be written" >&2
      unmount
      exit 1
    fi
    ;;
  unmount)
    unmount
    rm -rf "$folder"
    ;;
  *)
    echo "usage: $0 mount|unmount FOLDER" >&2
    exit 2
    ;;
esac
