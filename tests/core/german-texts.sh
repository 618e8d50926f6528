#!/usr/bin/env bash
# The mechanical rules of the texts the user reads, over everything that
# ships them: the language file, the manual page, the template lists, the
# dialogs' forms and the string literals of the sources. Each rule prints
# the lines that break it.
set -uo pipefail
root=$1
cd "$root" || exit 2

# Every German text: whole files, and of the sources the string literals.
texts() {
  grep -Hn '' data/lang.ini data/formmailer.htm data/vorlagen.xml data/vorlagen_artikel.xml
  find src -name '*.ui' -print0 | xargs -0 grep -Hn '<string>'
  find src -name '*.cpp' -print0 | xargs -0 grep -HnoE 'u"([^"\\]|\\.)*"(_s)?|"([^"\\]|\\.)*"_s'
}

status=0
rule() {
  local what=$1 pattern=$2 found
  found=$(texts | grep -E -- "$pattern")
  if [[ -n $found ]]; then
    echo "FAIL: $what:"
    echo "$found"
    status=1
  fi
}

rule 'z. B. with its space' '[^[:alnum:]]([zZ]\.[bB]\.|[zZ][bB]\.|z\. b\.)'
rule 'Sie, never du' '[^[:alnum:]](du|Du|dein|deine|deinen|deinem|deiner|dich|dir|Dein|Deine)[^[:alnum:]äöüß]'
rule 'JavaScript' '[^[:alnum:]/.](Javascript|Java Script|javaScript)[^[:alnum:]]'
rule 'FormMailer in this spelling' 'Formmailer|Form-Mailer|FormMailer Paket'
rule 'compound words with a hyphen' '(Ordivo|HTML|CSS) (Datei|Vorlage|Code|Export|Format)[^[:alnum:]]'
exit $status
