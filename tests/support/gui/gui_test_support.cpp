/*
 * Helpers that let a widget test drive windows which block it, and that observe or reset state
 * shared by the whole process. A modal widget keeps the test's own code waiting, so timers do the
 * work: ModalAnswerer polls for the modal widget and handles its queued answers strictly front to
 * back, while the watchdog ends a modal widget that stays unanswered. Collecting model tester
 * complaints goes through one static list and one saved message handler, so start and stop must
 * come in pairs.
 */
#include "support/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include "platform/settings_store.h"
#include "platform/state_folder.h"

namespace qb::test {
namespace {

// An entry's time runs from when it was queued, the watchdog's from when it first sees the widget.
// With 10 seconds against 15, an answer queued before its modal widget opens is given up before
// the watchdog closes that widget.
constexpr auto kAnswerTimeout = std::chrono::seconds(10);
constexpr auto kWatchdogTimeout = std::chrono::seconds(15);

// Finds the name box and the type list by the object names in Qt's own dialog. If one is absent,
// its text in `seen` keeps the earlier value. A null `seen` means the caller wants no record.
void SeeFileDialog(QFileDialog* dialog, FileDialogSeen* seen) {
  if (seen == nullptr) return;
  seen->title = dialog->windowTitle();
  if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    seen->proposedName = edit->text();
  }
  seen->folder = dialog->directory().absolutePath();
  // Cleared first, so a record used for a second dialog does not pile up filters.
  seen->filters.clear();
  if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    for (int i = 0; i < types->count(); ++i) seen->filters.append(types->itemText(i));
    seen->selectedFilter = types->currentText();
  }
}

}  // namespace

// Handling one event can post others, hence several rounds; the 20 ms limit keeps a steady stream
// of events from holding the test.
void ProcessEvents() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  if (target == nullptr) return;
  // The key press may delete the target, for instance by closing its window. The guard then turns
  // null and the release is not sent.
  QPointer<QWidget> guard(target);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  if (guard.isNull()) return;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

namespace {

// Lives in a function because the message handler is a plain function that can capture nothing.
QStringList& ModelTesterComplaints() {
  static QStringList complaints;
  return complaints;
}

QtMessageHandler& HandlerBeforeCollecting() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

// Keeps only warnings and worse from the model tester's category. While it is installed, other
// messages are neither kept nor passed to the earlier handler.
void CollectModelTesterComplaint(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg && context.category != nullptr &&
      QLatin1String(context.category) == QLatin1String("qt.modeltest")) {
    ModelTesterComplaints().append(message);
  }
}

}  // namespace

// A second start without a stop between would save the collector itself as the earlier handler,
// and stopping would no longer remove it.
void StartCollectingModelTesterComplaints() {
  ModelTesterComplaints().clear();
  HandlerBeforeCollecting() = qInstallMessageHandler(CollectModelTesterComplaint);
}

// The list stays filled after the stop; the next start empties it.
QStringList StopCollectingModelTesterComplaints() {
  qInstallMessageHandler(HandlerBeforeCollecting());
  return ModelTesterComplaints();
}

void ClearSettings() {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, SettingsStore::RegistryKey(),
                     QStringLiteral("Quillbrook"));
  settings.clear();
  settings.sync();
  // And what the windows kept between runs.
  const QString state = UserStateFolder();
  // An empty path would make QDir mean the current directory, and that would be removed with all
  // its content.
  if (!state.isEmpty()) QDir(state).removeRecursively();
}

// Counts the pixel columns with at least one dark pixel (grey below 128). A solid black bar 3
// pixels wide gives 3 whatever its height; an area wholly outside the image gives 0.
int InkColumns(const QImage& image, const QRect& area) {
  int columns = 0;
  const QRect within = area.intersected(image.rect());
  for (int x = within.left(); x <= within.right(); ++x) {
    for (int y = within.top(); y <= within.bottom(); ++y) {
      if (qGray(image.pixel(x, y)) < 128) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

// Needs an existing QApplication, which owns the timer. The timer also fires inside modal loops,
// where the blocked test could not act.
void InstallModalWatchdog() {
  static std::chrono::steady_clock::time_point since;
  static QPointer<QWidget> seen;
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, qApp, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    // The windows under test are shown without a modal loop, so any modal widget is one the
    // test opened: it must be answered in time.
    if (modal != seen.data()) {
      // A widget seen for the first time starts the clock anew. The QPointer turns null when its
      // widget is deleted, so a later one at the same address still counts as new.
      seen = modal;
      since = std::chrono::steady_clock::now();
      return;
    }
    if (std::chrono::steady_clock::now() - since < kWatchdogTimeout) return;
    ADD_FAILURE() << "nobody answered the modal widget \"" << modal->windowTitle().toStdString()
                  << "\"";
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      // Ends the dialog's exec(), so the test goes on with a recorded failure instead of hanging.
      dialog->done(QDialog::Rejected);
    } else {
      modal->close();
    }
  });
  timer->start(500);
}

ModalAnswerer::ModalAnswerer() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

ModalAnswerer::~ModalAnswerer() {
  timer_.stop();
  EXPECT_EQ(Pending(), 0) << "a modal widget the test waited for never opened";
}

// Entries are served in the order of the calls, and returning the answerer allows chaining.
// Pointers captured by `act` must stay valid until the entry has run.
ModalAnswerer& ModalAnswerer::Answer(std::function<bool(QWidget*)> matches,
                                     std::function<void(QWidget*)> act) {
  queue_.push_back({std::move(matches), std::move(act), std::chrono::steady_clock::now()});
  return *this;
}

ModalAnswerer& ModalAnswerer::PressOk(QString* text) {
  return Answer([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
                [text](QWidget* modal) {
                  auto* box = qobject_cast<QMessageBox*>(modal);
                  // The text is read before the click, which ends the box.
                  if (text != nullptr) *text = box->text();
                  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    ok->click();
                  } else {
                    ADD_FAILURE() << "the message box has no OK button";
                    box->done(QMessageBox::Cancel);
                  }
                });
}

ModalAnswerer& ModalAnswerer::TypeFileName(const QString& path, FileDialogSeen* seen) {
  return Answer([](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; },
                [path, seen](QWidget* modal) {
                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                  SeeFileDialog(dialog, seen);
                  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                  if (edit == nullptr) {
                    ADD_FAILURE() << "the file dialog has no file name box";
                    dialog->reject();
                    return;
                  }
                  // Typed text replaces the file selected in the view only while the box has
                  // the focus, as it has when a person types.
                  dialog->activateWindow();
                  QApplication::processEvents();
                  edit->setFocus();
                  if (!edit->hasFocus()) ADD_FAILURE() << "the file name box did not get the focus";
                  edit->setText(path);
                  // Return accepts the dialog by the same path as a user's key, with the dialog's
                  // own handling of the typed name.
                  SendKey(edit, Qt::Key_Return);
                });
}

ModalAnswerer& ModalAnswerer::CancelFileDialog(FileDialogSeen* seen) {
  return Answer([](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; },
                [seen](QWidget* modal) {
                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                  SeeFileDialog(dialog, seen);
                  QWidget* focus = dialog->focusWidget();
                  // The dialog itself gets the key when none of its children has the focus.
                  SendKey(focus != nullptr ? focus : dialog, Qt::Key_Escape);
                });
}

// Matches any modal widget, so only its place in the queue decides which one gets the key.
ModalAnswerer& ModalAnswerer::PressKey(int key, QString* title) {
  return Answer([](QWidget*) { return true; },
                [key, title](QWidget* modal) {
                  if (title != nullptr) *title = modal->windowTitle();
                  QWidget* focus = modal->focusWidget();
                  SendKey(focus != nullptr ? focus : modal, key);
                });
}

// Serves at most one entry per tick. `answered_` keeps a widget that is still closing from using
// up the next entry as well.
void ModalAnswerer::Poll() {
  if (queue_.empty()) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != answered_.data() && modal->isVisible() &&
      queue_.front().matches(modal)) {
    // The entry leaves the queue and the widget is marked before `act` runs, so whatever happens
    // inside it, such as the events TypeFileName processes, finds both up to date.
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    answered_ = modal;
    entry.act(modal);
    return;
  }
  // Also reached when a modal widget is open but does not match the front entry.
  if (std::chrono::steady_clock::now() - queue_.front().queued > kAnswerTimeout) {
    ADD_FAILURE() << "a modal widget the test waited for did not open in time";
    // Dropping the entry gives the next one its turn. Of two queued together, the second has run
    // out too and goes at the next tick unless its widget is up.
    queue_.pop_front();
  }
}

// Roles not set here keep the values of a default QPalette. Alternate rows take the window's grey
// (53), a little lighter than the base (35), so they stay distinguishable.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(53, 53, 53);
  const QColor base(35, 35, 35);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  return dark;
}

}  // namespace qb::test
