# Writes the list of the form-mailer package's files with their SHA-256, in
# the form of sha256sum: "<hash>  <path inside the package>". The export
# compares the installed files against it before it writes anything, so a
# damaged installation is said instead of packaged.
#   cmake -DSOURCE=<data/formmailer> -DTREE=<bin/formmailer> -DEXTRA=<path,path…>
#         -DOUTPUT=<file> -P formmailer-manifest.cmake
# The names are those of the sources (a file left in the build tree from an
# earlier build is no part of the package), the hashes those of the copies.
file(GLOB_RECURSE shipped LIST_DIRECTORIES false RELATIVE ${SOURCE} ${SOURCE}/*)
string(REPLACE "," ";" extra "${EXTRA}")
list(APPEND shipped ${extra})
list(SORT shipped)
set(lines "")
foreach(path IN LISTS shipped)
  file(SHA256 ${TREE}/${path} hash)
  string(APPEND lines "${hash}  ${path}\n")
endforeach()
file(WRITE ${OUTPUT}.new "${lines}")
# An unchanged list keeps its time stamp.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
