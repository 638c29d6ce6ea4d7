#include "app/windows/windows_coming_back.h"

#include <QMetaObject>
#include <QWidget>
#include <utility>

#include "app/windows/window_host.h"

namespace qb {

WindowsComingBack::WindowsComingBack(std::shared_ptr<const DataSetDocument> document,
                                     std::vector<WindowId> ids, Open open)
    : document_(std::move(document)), open_(std::move(open)) {
  // Made whole before any thread starts: a thread names its window by its place.
  windows_.resize(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    windows_[i].id = ids[i];
    windows_[i].ready = !WindowHost::EntryOf(ids[i]).prepare;
  }
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    if (windows_[i].ready) continue;
    windows_[i].worker =
        std::thread([this, i, prepare = WindowHost::EntryOf(ids[i]).prepare, document = document_] {
          Make make;
          try {
            make = prepare(document);
          } catch (...) {
            // Nothing made: the window is made on the main thread as its item makes it, and
            // meets there what went wrong here.
            make = nullptr;
          }
          QMetaObject::invokeMethod(
              this, [this, i, made = std::move(make)]() mutable { Prepared(i, std::move(made)); },
              Qt::QueuedConnection);
        });
  }
  // Not before the next turn of the event loop, after the main window's paint.
  QMetaObject::invokeMethod(
      this, [this] { OpenNext(); }, Qt::QueuedConnection);
}

WindowsComingBack::~WindowsComingBack() {
  // What a thread hands back after this is dropped with the object.
  for (Window& window : windows_) {
    if (window.worker.joinable()) window.worker.join();
  }
}

std::vector<WindowId> WindowsComingBack::Pending() const {
  std::vector<WindowId> pending;
  for (std::size_t i = next_; i < windows_.size(); ++i) pending.push_back(windows_[i].id);
  return pending;
}

void WindowsComingBack::Prepared(std::size_t index, Make make) {
  Window& window = windows_[index];
  if (window.worker.joinable()) window.worker.join();
  window.make = std::move(make);
  window.ready = true;
  // This is a turn of its own: the window comes now, and those after it that are ready too.
  if (index == next_) OpenNext();
}

void WindowsComingBack::OpenNext() {
  // Every window whose work is done, and that of each before it, in one turn: they are shown
  // and painted together, as when nothing was left to wait for.
  std::vector<std::pair<WindowId, Make>> ready;
  for (; !Done() && windows_[next_].ready; ++next_) {
    ready.emplace_back(windows_[next_].id, std::move(windows_[next_].make));
  }
  // Nothing more is made from it: the document goes when nothing else holds it.
  if (Done()) document_.reset();
  // Opening a window may end this (another document shown): nothing of it is used after.
  const Open open = open_;
  for (const auto& [id, make] : ready) open(id, make);
}

}  // namespace qb
