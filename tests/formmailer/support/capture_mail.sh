#!/bin/sh
# sendmail_path for PHP: keeps the mail that mail() hands over, as it came,
# in the folder named by the first argument (sendmail's options follow it).
# Written under a temporary name and renamed, so no reader sees half a mail.
# While a file "down" is in the folder, the transport refuses every mail.
set -e
[ ! -e "$1/down" ] || exit 75
incoming=$(mktemp "$1/.incoming-XXXXXXXXXX")
cat > "$incoming"
mv "$incoming" "$1/mail-${incoming##*-}.eml"
