#pragma once

#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <Qt>
#include <chrono>
#include <deque>
#include <functional>

class QImage;
class QWidget;

namespace qb::test {

// Lets pending events (paints, queued signals, focus changes) run.
void ProcessEvents();

// Sends a key press and release to `target`, as typing does: a key the widget ignores goes on
// to its parents, and shortcuts are tried first.
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString());

// Collects what Qt's model tester reports (through Qt's messages, category "qt.modeltest") from
// the first call until the second, which gives it and puts the earlier message handler back.
void StartCollectingModelTesterComplaints();
QStringList StopCollectingModelTesterComplaints();

// Empties the program's settings (the store's root, application "Quillbrook") and forgets what
// the windows kept between runs.
void ClearSettings();

// Columns of `image` within `area` that hold a dark pixel (text, glyph ink).
int InkColumns(const QImage& image, const QRect& area);

// Fails the running test and closes a modal widget that nobody answers, so that a missing
// answer ends in a failure instead of a hang.
void InstallModalWatchdog();

// A palette of light text on dark ground, as a dark desktop theme gives.
QPalette DarkPalette();

// What a file-open dialog showed before it was answered.
struct FileDialogSeen {
  QString title;
  QString proposedName;
  QString folder;
  QStringList filters;
  QString selectedFilter;
};

// Answers the modal widgets that the code under test opens, in order, as a person would: from
// inside their modal loop, through their own controls.
class ModalAnswerer {
 public:
  ModalAnswerer();
  ~ModalAnswerer();
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;

  // The next message box: its text is kept, and its OK button is pressed.
  ModalAnswerer& PressOk(QString* text = nullptr);
  // The next file-open dialog: the path is typed into its file name box and Return pressed.
  ModalAnswerer& TypeFileName(const QString& path, FileDialogSeen* seen = nullptr);
  // The next file-open dialog: Esc.
  ModalAnswerer& CancelFileDialog(FileDialogSeen* seen = nullptr);
  // The next modal widget whatever it is: its title is kept, and `key` is sent to its focus.
  ModalAnswerer& PressKey(int key, QString* title = nullptr);
  // Any answer at all, given the modal widget.
  ModalAnswerer& Answer(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act);

  int Pending() const { return static_cast<int>(queue_.size()); }

 private:
  struct Entry {
    std::function<bool(QWidget*)> matches;
    std::function<void(QWidget*)> act;
    std::chrono::steady_clock::time_point queued;
  };
  void Poll();

  std::deque<Entry> queue_;
  QTimer timer_;
  QPointer<QWidget> answered_;
};

}  // namespace qb::test
