// The Qt platform; see qt_platform.h.
#include "shell/qt/qt_platform.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStringList>
#include <QTextEdit>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "i18n/qt/engine_texts.h"
#include "shell/qt/key_codes.h"

namespace zem {

namespace {

bool isPlayKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F5) || qtKey == Qt::Key_Q || qtKey == Qt::Key_Backspace;
}

// "Room File|*.DAT" as a Qt name filter; the pattern matches either case,
// since names on this system are case-sensitive.
QString nameFilterOf(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            patterns << pattern.toUpper();
            if (pattern.toLower() != pattern.toUpper()) patterns << pattern.toLower();
        }
        filters << engineText(parts[i]) + " (" + patterns.join(' ') + ")";
    }
    return filters.join(";;");
}

// The step wait asks the scheduler to wake the window's thread promptly: a
// short slice (sched_runtime for the normal policy) puts the woken thread
// ahead of a busy one instead of behind its slice of a few milliseconds.
// Kernels before 6.12 ignore it; the policy and nice value stay as they are.
void askForPromptWakeups() {
    struct {
        std::uint32_t size;
        std::uint32_t policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime;
        std::uint64_t deadline;
        std::uint64_t period;
    } attr{};
    constexpr std::uint64_t kKeepPolicy = 0x08;  // SCHED_FLAG_KEEP_POLICY
    constexpr std::uint64_t kSliceNs = 500000;
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    if (errno != 0) return;
    attr.size = sizeof attr;
    attr.flags = kKeepPolicy;
    attr.nice = nice;
    attr.runtime = kSliceNs;
    ::syscall(SYS_sched_setattr, 0, &attr, 0U);  // a hint: nothing to do when it is refused
}

QString boxText(const std::string& text) {
    QString result = engineText(text);
    result.replace("\r\n", "\n");
    result.replace('\r', '\n');
    return result;
}

}  // namespace

QtPlatform::QtPlatform(TZembrilote& window) : window_(window) {
    // The step wait's sleeps end as close to their time as the kernel can
    // (the default slack of 50 us is added to every one of them).
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    askForPromptWakeups();
    qApp->installEventFilter(this);
    connect(&window_.klokje(), &QTimer::timeout, this, [this] {
        if (handlers_) handlers_->blinkTick();
    });
}

QtPlatform::~QtPlatform() {
    if (qApp) qApp->removeEventFilter(this);
    if (busy_) QApplication::restoreOverrideCursor();
}

bool QtPlatform::fromMainWindow(QObject* object) const {
    return object->isWidgetType() && static_cast<QWidget*>(object)->window() == &window_;
}

bool QtPlatform::menuShowing() const {
    if (window_.menuBar()->hasFocus()) return true;  // Alt or Escape left the bar focused
    // A menu is a window of its own, below the menu bar in the parent chain.
    for (QWidget* w = QApplication::activePopupWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == &window_) return true;
    }
    return false;
}

void QtPlatform::forgetKeys(Message::Kind kind) {
    pressed_.fill(false);
    push({kind});
}

void QtPlatform::followMenu() {
    const bool open = menuShowing();
    if (open == menuOpen_) return;
    menuOpen_ = open;
    // Keys pressed before go to neither the menu nor the room: their
    // releases reach the menu, or nobody.
    forgetKeys(open ? Message::Kind::MenuOpened : Message::Kind::ClearKeys);
}

bool QtPlatform::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type type = event->type();
    switch (type) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // A dialog or another window takes the releases while it is
            // active; what was held before it counts no more after it.
            if (object == &window_) {
                forgetKeys(Message::Kind::ClearKeys);
                if (type == QEvent::WindowDeactivate) focusLost_ = true;
            }
            return false;
        case QEvent::WindowStateChange:
            // Minimised without losing the focus first (some desktops).
            if (object == &window_ && window_.isMinimized()) {
                forgetKeys(Message::Kind::ClearKeys);
                focusLost_ = true;
            }
            return false;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            followMenu();
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
    }
    if (!fromMainWindow(object)) return false;
    followMenu();

    if (type == QEvent::ShortcutOverride) {
        // During play F1..F5 and Q go the game's way, so recordings hold them,
        // and so does Backspace, whose rewind runs while it is held; while
        // input is thrown away no shortcut fires either.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool playKey = stepLoopRunning_ && !menuOpen_ && isPlayKey(key->key(), key->modifiers());
        if (discarding_ || playKey) {
            event->accept();
            return true;
        }
        return false;
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) return filterKey(object, static_cast<QKeyEvent*>(event));

    // Mouse presses.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (qobject_cast<QMenuBar*>(object) != nullptr) {
        if (mouse->button() != Qt::LeftButton) return false;
        if (discarding_) return true;
        push({Message::Kind::MenuBarClick});
        return false;  // the menu opens; the next step pauses
    }
    if (object != window_.pictureView()) return false;
    if (discarding_) return true;
    push({mouse->button() == Qt::LeftButton ? Message::Kind::ClientClick : Message::Kind::OtherClick});
    return true;
}

bool QtPlatform::filterKey(QObject* object, QKeyEvent* key) {
    // The menu bar's own keys (arrows, Enter, Escape, letters) are its own.
    if (menuOpen_ || qobject_cast<QMenuBar*>(object) != nullptr) return false;
    const int code = virtualKeyOf(key->key(), key->modifiers());
    if (code == 0) return false;
    auto& pressed = pressed_[static_cast<std::size_t>(code)];
    if (key->type() == QEvent::KeyRelease) {
        if (key->isAutoRepeat()) return true;  // X sends release+press pairs
        pressed = false;
        if (discarding_) {
            take({Message::Kind::KeyRelease, code});
        } else {
            push({Message::Kind::KeyRelease, code});
        }
        return code != vk::kAlt;  // the menu bar answers Alt's release
    }
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool alt = (mods & Qt::AltModifier) || code == vk::kAlt;
    // A repeat of a key that was forgotten while held is no new press.
    if (key->isAutoRepeat() && !pressed) return !alt;
    pressed = true;
    const bool held = (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    const Message message{alt ? Message::Kind::SysKeyPress : Message::Kind::KeyPress, code, held};
    if (discarding_) {
        take(message);
        return true;
    }
    // A key held down repeats faster than slow steps take messages; like
    // the classic queue, a repeat joins the press still waiting for it.
    if (key->isAutoRepeat() && pressPending(code)) return !alt;
    push(message);
    // A system key goes on to the framework (the menu bar's Alt).
    return !alt;
}

void QtPlatform::controllerKey(int virtualKey, GameControllers::KeyChange change) {
    auto& pressed = pressed_[static_cast<std::size_t>(virtualKey)];
    if (change == GameControllers::KeyChange::LetGo) {
        pressed = false;
        std::erase_if(fifo_, [virtualKey](const Message& m) { return m.virtualKey == virtualKey; });
        keys_[static_cast<std::size_t>(virtualKey)] = false;
        return;
    }
    if (change == GameControllers::KeyChange::Up) {
        if (!pressed) return;  // forgotten while held, or never counted
        pressed = false;
        const Message release{Message::Kind::KeyRelease, virtualKey};
        if (discarding_) {
            take(release);
        } else {
            push(release);
        }
        return;
    }
    // Like a key, it acts only on the window with the focus, and not while
    // one of its menus is open.
    if (menuOpen_ || !window_.isActiveWindow()) return;
    if (virtualKey == vk::kBack && !stepLoopRunning_ && !discarding_) {
        // Outside the steps Backspace is the Rewind item's shortcut (a
        // second back from a pause); the rewind button is the same.
        QAction* rewind = window_.item(MenuItem::Rewind);
        if (rewind && rewind->isEnabled()) rewind->trigger();
        return;
    }
    pressed = true;
    const Message press{Message::Kind::KeyPress, virtualKey};
    if (discarding_) {
        take(press);
    } else {
        push(press);
    }
}

void QtPlatform::push(const Message& message) { fifo_.push_back(message); }

bool QtPlatform::pressPending(int virtualKey) const {
    for (auto it = fifo_.rbegin(); it != fifo_.rend(); ++it) {
        if (it->kind == Message::Kind::ClearKeys) return false;
        if (it->virtualKey != virtualKey) continue;
        return it->kind == Message::Kind::KeyPress || it->kind == Message::Kind::SysKeyPress;
    }
    return false;
}

void QtPlatform::take(const Message& message) {
    switch (message.kind) {
        case Message::Kind::KeyPress:
        case Message::Kind::SysKeyPress:
            keys_[static_cast<std::size_t>(message.virtualKey)] = true;
            break;
        case Message::Kind::KeyRelease:
            keys_[static_cast<std::size_t>(message.virtualKey)] = false;
            break;
        case Message::Kind::MenuOpened:
            menuOpenedTaken_ = true;
            keys_.fill(false);
            break;
        case Message::Kind::ClearKeys:
            keys_.fill(false);
            break;
        default:
            break;
    }
}

void QtPlatform::dispatch(const Message& message) {
    // Input from before a menu opened must not end the wait behind it.
    if (handlers_ == nullptr || menuOpen_) return;
    switch (message.kind) {
        case Message::Kind::KeyPress:
            handlers_->keyDown(message.virtualKey, message.modifiers);
            break;
        case Message::Kind::SysKeyPress:
            handlers_->keyDown(message.virtualKey, true);
            break;
        case Message::Kind::ClientClick:
        case Message::Kind::OtherClick:
            handlers_->mouseDown();
            break;
        default:
            break;  // a menu bar click went to the menu bar already
    }
}

QtPlatform::Message QtPlatform::takeFront() {
    const Message message = fifo_.front();
    fifo_.pop_front();
    take(message);
    return message;
}

void QtPlatform::drainFifo() {
    while (!fifo_.empty()) dispatch(takeFront());
}

bool QtPlatform::pumpOneMessage() {
    present();
    controllers_.poll();
    if (fifo_.empty()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    followMenu();
    if (fifo_.empty()) return false;
    menuOpenedTaken_ = false;
    const Message message = takeFront();
    switch (message.kind) {
        case Message::Kind::KeyPress:
        case Message::Kind::ClientClick:
            return true;  // consumed, not dispatched
        case Message::Kind::MenuBarClick:
        case Message::Kind::SysKeyPress:
        case Message::Kind::MenuOpened:
            dispatch(message);
            processMessages();
            return true;
        default:
            dispatch(message);
            processMessages();
            // A menu that opened behind this message still stops the steps.
            return menuOpenedTaken_;
    }
}

void QtPlatform::waitMessage() {
    present();
    controllers_.poll();
    if (!fifo_.empty()) return;
    // The controllers' timer ends the wait to poll them.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtPlatform::processMessages() {
    present();
    controllers_.poll();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    followMenu();
    // Nested processing does not delete these by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drainFifo();
}

void QtPlatform::discardMessages() {
    present();
    while (!fifo_.empty()) takeFront();
    discarding_ = true;
    controllers_.poll();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    discarding_ = false;
    followMenu();
    while (!fifo_.empty()) takeFront();
}

void QtPlatform::releaseKeys() {
    keys_.fill(false);
    pressed_.fill(false);
}

bool QtPlatform::keyDown(int virtualKey) const {
    return virtualKey >= 0 && virtualKey < vk::kCount && keys_[static_cast<std::size_t>(virtualKey)];
}

std::int64_t QtPlatform::nowUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

void QtPlatform::waitUntilUs(std::int64_t deadlineUs) {
    present();  // the step's pixels, in one repaint, before the wait
    // Sleep on the monotonic clock to shortly before the deadline, then watch
    // the clock: a sleep alone wakes late, watching alone takes a whole core.
    const std::int64_t startUs = nowUs();
    const std::int64_t wakeUs = deadlineUs - margin_.marginUs(deadlineUs - startUs);
    if (startUs < wakeUs) {
        // steady_clock is CLOCK_MONOTONIC here, so its epoch is the sleep's.
        const auto wake = start_ + std::chrono::microseconds(wakeUs);
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wake.time_since_epoch()).count();
        const timespec at{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
        margin_.wokeLate(nowUs() - wakeUs);
    }
    while (nowUs() <= deadlineUs) {
    }
}

ScreenPoint QtPlatform::cursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void QtPlatform::setCursorPos(ScreenPoint p) { QCursor::setPos(p.x, p.y); }

ClientGeometry QtPlatform::clientGeometry() const {
    // The picture's own origin and zoom: centred and enlarged at full screen.
    if (view_ != nullptr) {
        const QPoint origin = view_->mapToGlobal(view_->imageOrigin());
        return {origin.x(), origin.y(), view_->zoom()};
    }
    const QPoint origin = window_.pictureView()->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), 1};
}

void QtPlatform::setBusyCursor(bool on) {
    if (on == busy_) return;
    busy_ = on;
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtPlatform::setCaption(const std::string& text) { window_.setWindowTitle(engineText(text)); }

void QtPlatform::setBlinkTimer(bool on) {
    if (on) {
        window_.klokje().start();
    } else {
        window_.klokje().stop();
    }
}

void QtPlatform::messageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    messageBoxWithDetails(caption, text, std::string(), icon);
}

void QtPlatform::messageBoxWithDetails(const std::string& caption, const std::string& text, const std::string& details,
                                       MessageIcon icon) {
    present();
    const QMessageBox::Icon qtIcon = icon == MessageIcon::Warning    ? QMessageBox::Warning
                                     : icon == MessageIcon::Question ? QMessageBox::Question
                                                                     : QMessageBox::Information;
    QMessageBox box(qtIcon, engineText(caption), boxText(text), QMessageBox::Ok, &window_);
    if (!details.empty()) {
        box.setDetailedText(QString::fromStdString(details));
        // Source text: its grid lines up only in a fixed-pitch font.
        if (auto* text = box.findChild<QTextEdit*>()) {
            text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        }
    }
    box.exec();
}

bool QtPlatform::askYesNo(const std::string& caption, const std::string& text, DefaultAnswer byDefault) {
    present();
    QMessageBox box(QMessageBox::Question, engineText(caption), boxText(text),
                    QMessageBox::Yes | QMessageBox::No, &window_);
    box.setDefaultButton(byDefault == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtPlatform::fileExists(const std::string& name) const {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

bool QtPlatform::openFileDialog(const std::string& title, const std::string& presetName, const std::string& filter,
                                bool changeDirectory, std::string& chosen) {
    present();
    QFileDialog dialog(&window_, engineText(title), QDir::currentPath(), nameFilterOf(filter));
    // The desktop's own dialog (through the portal where there is one),
    // unless the application asks for Qt's: the tests do, to answer it.
    dialog.setOption(QFileDialog::DontUseNativeDialog,
                     QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!presetName.empty()) dialog.selectFile(QString::fromStdString(presetName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString picked = dialog.selectedFiles().front();
    chosen = picked.toStdString();
    if (changeDirectory) QDir::setCurrent(QFileInfo(picked).absolutePath());
    return true;
}

}  // namespace zem
