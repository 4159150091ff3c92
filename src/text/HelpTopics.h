// The help topics by name. Each screen sets HelpTopic (screens/CommandKeys)
// to the topic of its help text before it reads keys, and the search entry
// names the topic of each search kind; the help screens hold the texts.
// Topics below 100 belong to the record screens and their dialogs, where
// the help offers the print menu; 100 and above to the search screens and
// the file selection.
#pragma once

enum HelpTopicNumber : int {
  TopicNone = 0,            // no help: a harder search's offer, the numbered chooser
  TopicMainMenu = 1,        // the main menu
  TopicBrowse = 4,          // browse mode
  TopicMatches = 5,         // match browsing, more than one match
  TopicOneMatch = 6,        // a search with exactly one match
  TopicIndexPrompt = 7,     // the index build's confirmation, "Missing or mismatched index."
  TopicQuitDialog = 10,     // the quit dialog
  TopicSearchMenu = 102,    // the search menu
  TopicFromTop = 103,       // "Start from the top? "
  TopicTypingRules = 107,   // the line editor while the search menu's topic is in force
  TopicKeyword = 108,       // keyword entry
  TopicItemName = 109,      // item name entry
  TopicDiskNumber = 110,    // disk number entry
  TopicIssue = 202,         // issue entry
  TopicAuthor = 203,        // author entry
  TopicTitle = 204,         // title entry
  TopicDate = 205,          // date entry
  TopicFileChooser = 250,   // the arrow-key file chooser
  TopicDataPath = 251,      // the data path prompt
};

// The first topic of the search screens and the file selection: help below
// it offers the print menu.
constexpr int FirstSearchTopic = 100;
