#include "screens/Browse.h"

#include "catalog/DataWindow.h"
#include "catalog/Record.h"
#include "console/ConsoleMode.h"
#include "screens/CommandKeys.h"
#include "screens/RecordDisplay.h"

unsigned char Browse(unsigned char first) {
  DataWindowRecord& w = DataWindow;
  SyncWindow();
  bool valid = true;
  unsigned char k = first;
  for (;;) {
    if (k == KeyEsc || k == 'M' || k == 'S') break;
    if (valid && k == 0) ShowRecord(RecordOutput::Screen);
    HelpTopic = TopicBrowse;
    KeySet accepted = Keys({'M', 'S'});
    PromptLine = "<S>earch <H>elp <M>ain menu";
    w.AtTop = FirstRecordOffset >= w.RecordStart;
    if (!w.PastEnd) {
      PromptLine = "<N>ext <L>ast item " + PromptLine.Str();
      accepted |= Keys({KeyNext, KeyFirst, KeyLast, 'N'});
    }
    if (!w.AtTop) {
      PromptLine = "<1>st item <P>revious " + PromptLine.Str();
      accepted |= Keys({KeyPrevious, KeyFirst, KeyLast, 'P'});
    }
    if (DirectScreen) accepted.set(KeyEsc);
    if (k == 0) k = ReadCommandKey(accepted);
    if (k == KeyEsc) k = 'M';
    switch (k) {
      case KeyFirst:
        GoTop();
        valid = true;
        break;
      case KeyLast:
        // The record moved to is shown even after a failed move, so that
        // the screen never shows one record while another is current.
        GoLast();
        valid = !CatalogRecord.Name.Empty();
        break;
      case 'N':
      case KeyNext:
        valid = ReadRecord();
        break;
      case 'P':
      case KeyPrevious:
        valid = StepBack();
        break;
      default:
        break;
    }
    if (k != 'M' && k != 'S') k = 0;
  }
  return k == 'S' ? 'S' : 0;
}
