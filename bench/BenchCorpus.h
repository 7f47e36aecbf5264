// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>

// The generated inputs of the benchmarks. Every function is a pure function of its arguments,
// so two runs measure the same bytes.
namespace BenchCorpus {

// A long document: `paragraphs` paragraphs of mixed runs (fonts, sizes, colours, bold and
// italic), tabs, spaces and fields, a table every 200 paragraphs, a long TabSet every 100, and
// four PNG images of noise.
UDFDocument largeDocument(int paragraphs = 20'000);

// One table of `rows` rows of four cells, a short paragraph each, as a long schedule of fees runs,
// between two paragraphs.
UDFDocument longTable(int rows);

// A short document of a case folder (petitions, minutes, notices): about 30 paragraphs and a
// small table; one document in ten names "icra dairesi".
UDFDocument caseDocument(std::uint64_t seed);

// `pages` pages of numbered prose (30 lines each, one paragraph a line), each ended by a page
// break but the last; the prose of every page is the same whatever `pages` is.
UDFDocument pagesOfProse(int pages);

// `lines` lines of prose, each different.
QString proseLines(std::uint64_t seed, int lines);

// A copy of `lines`-line prose with one line in `every` changed, inserted or deleted, at
// scattered places.
QString scatteredEdit(const QString &text, std::uint64_t seed, int every);

// About `bytes` bytes (UTF-8) of Turkish prose lines carrying identity numbers, IBANs, mobile
// numbers and e-mail addresses, valid and invalid, now and then.
QString personalDataText(std::uint64_t seed, qsizetype bytes);

// `paragraphs` paragraphs of prose in runs, each holding a mobile number and an e-mail address
// of its own: twice as many distinct findings as paragraphs.
UDFDocument personalDataDocument(std::uint64_t seed, int paragraphs);

}
