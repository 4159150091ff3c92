// Generated library catalogues of many records, for the runs that need a
// catalogue large enough that a scan, an index build or a printout lasts.
#pragma once

#include <string>

// A library catalogue of `records` records: a DISK DOC record and fifteen
// files to each disk, file N named FILEN.ARC, descriptions of one to nine
// lines of common words. With lastWord, one more record at the end, named
// LAST.ARC, holds that word, which no other record holds.
std::string GeneratedLibrary(int records, const std::string& lastWord = "");

// A library catalogue of `records` records with as few words as a record
// can have (a name, a disk, the title "Tool"), so that an index of up to
// 16,000 of them stays below the postings limit.
std::string SparseLibrary(int records);
