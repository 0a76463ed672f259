#!/usr/bin/perl
# Gives every member of the ar archives named (Debian packages) mode 644,
# in place, as dpkg-deb writes them: CPack writes the modes its umask gave
# the members' files.
use strict;
use warnings;

for my $archive (@ARGV) {
    open(my $file, '+<:raw', $archive) or die "$archive: $!\n";
    my $magic;
    (read($file, $magic, 8) == 8 && $magic eq "!<arch>\n") or die "$archive: not an ar archive\n";
    my $at = 8;
    my $header;
    while (read($file, $header, 60) == 60) {
        substr($header, 58, 2) eq "`\n" or die "$archive: a broken member header at $at\n";
        my $size = substr($header, 48, 10) + 0;
        seek($file, $at + 40, 0) or die;
        print $file sprintf('%-8s', '100644') or die;
        $at += 60 + $size + ($size % 2);
        seek($file, $at, 0) or die;
    }
    close($file) or die "$archive: $!\n";
}
