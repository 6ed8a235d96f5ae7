# Sets and exports SOURCE_DATE_EPOCH, the date of the newest entry of the program's changelog,
# which dates every build of the Windows program and of its Qt, as it dates the Debian package:
# rcc writes it for every file it puts in Qt's libraries and in the program, so that two builds of
# the same source give the same bytes. Sourced, with $windows the folder packaging/windows.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$windows/../debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
