// The help texts: the lines of each topic, with the lines that depend on
// the catalogue kind, the console mode, the tags, the last search, the
// settings and the screens' menus. The wrapper writes them (HelpWrap), the
// help screen frames them (Help).
#pragma once

#include <string>
#include <vector>

#include "text/HelpTopics.h"

// One line of a help text, and the indent of the lines it is wrapped onto
// when it is wider than the window or the console line; a rule is cut to
// the width instead.
struct HelpLine {
  std::string Text;
  int Hang = 0;
  bool Rule = false;
};

using TopicLines = std::vector<HelpLine>;

// The lines of a topic's text as they stand now; for 0 and every topic
// without a text, "Sorry, no help available here." and false. Reads
// DirectScreen, Settings.Bbs, IsArticleIndex, CatalogName and CatalogRecord
// (the disk label), TagList, IndexOK, SearchCriteria (the last search),
// the NumLock state and the menus of the main menu, the match browser and
// the quit question.
bool TopicText(HelpTopicNumber topic, TopicLines& t);
