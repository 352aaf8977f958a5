// Builds the window's components from its form (form.h): every control with its place, look,
// initial content, visibility and tab order, created in stacking order.
#include "controls/names.h"
#include "controls/widgets.h"
#include "engine/messages.h"
#include "resources/artwork.h"
#include "window/banner_source.h"
#include "window/contrast.h"
#include "window/focus_ring.h"
#include "window/fonts.h"
#include "window/form.h"
#include "window/main_window.h"
#include "window/mirror.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <variant>
#include <vector>

namespace marbelin {

namespace {

// The form's own fill and text colours (the others come from the user's colour scheme).
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

const QChar kRightToLeftMark(0x200F);

// The colour of an active title bar. Qt's palette has no role for it; desktop themes draw it
// as a deeper shade of the selection colour, and so do we.
QColor activeCaptionColour(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::Highlight).darker(135);
}

// Fill and text colours of a control; every colour group alike, so that the look does not
// change when the window loses the focus. The text keeps its colour where it stands out from
// the fill; where the user's colour scheme makes the fill too close to it, it takes one that
// does (contrast.h).
void paint(QWidget* control, const QColor& fill, const QColor& text) {
    QPalette palette = control->palette();
    const QColor shown = readableOn(text, fill, palette);
    palette.setColor(QPalette::Base, fill);
    palette.setColor(QPalette::Text, shown);
    palette.setColor(QPalette::WindowText, shown);
    control->setPalette(palette);
}

// The text colour of a control drawn straight on the window's fill, the scheme's selection
// colour, in each colour group. Where the wanted colour is the scheme's own colour for text on
// a selection, the scheme's pairing stands, as it does for every selected item of the desktop.
void setTextColourOnWindowFill(QWidget* control, const QColor& text) {
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor fill = palette.color(group, QPalette::Highlight);
        const QColor shown = text == palette.color(group, QPalette::HighlightedText)
                                 ? text
                                 : readableOn(text, fill, palette, group);
        palette.setColor(group, QPalette::WindowText, shown);
        palette.setColor(group, QPalette::Text, shown);
    }
    control->setPalette(palette);
}

QColor fillColour(Fill fill, const QColor& activeCaption) {
    return fill == Fill::Navy ? kNavy : activeCaption;
}

QColor inkColour(Ink ink) {
    return ink == Ink::Yellow ? kYellow : kWhite;
}

// One control of the form, made as its kind needs; the settings every kind shares follow in
// buildComponents.
void make(QLabel*& banner, QWidget* parent, const ControlForm&) {
    banner = new QLabel(parent);
    banner->setScaledContents(true); // squeezed from 56 to 49 rows, not cropped
    new BannerSource(banner);
}

void make(QListView*& list, QWidget* parent, const ControlForm&) {
    list = new QListView(parent);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void make(Frame*& frame, QWidget* parent, const ControlForm& f) {
    frame = new Frame(messages::tr(f.text), parent);
    frame->setFocusPolicy(Qt::NoFocus); // reached only by the arrow keys
}

void make(Edit*& edit, QWidget* parent, const ControlForm& f) {
    edit = new Edit(parent);
    edit->setFrame(f.flags & form::Border);
    edit->setReadOnly(f.flags & form::ReadOnly);
    // What the user types is bounded (kTypedTextLength); what the drill shows is not.
    edit->setMaxLength(f.flags & form::ReadOnly ? std::numeric_limits<int>::max()
                                                : kTypedTextLength);
    edit->setText(messages::tr(f.text));
    if (f.flags & form::TopAligned)
        edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void make(QPlainTextEdit*& memo, QWidget* parent, const ControlForm&) {
    memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void make(QComboBox*& choice, QWidget* parent, const ControlForm& f) {
    choice = new QComboBox(parent);
    choice->setFocusPolicy(Qt::StrongFocus);
    // The list that drops down is a control of its own for a screen reader.
    choice->view()->setAccessibleName(messages::tr(f.accessibleName));
    // A deck's column names may be long: the list that drops down is as wide as its longest.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void make(Button*& button, QWidget* parent, const ControlForm& f) {
    button = new Button(messages::tr(f.text), parent);
    button->setAutoDefault(false);
    button->setDefault(false);
}

// Tab order, tab stops and the focus a click gives: every control takes the focus from a
// click, only the tab stops from Tab. The focus chain follows the tab order, each container's
// children right after it.
void setTabOrder(const Components& c) {
    std::vector<const ControlForm*> window, group;
    for (const ControlForm& f : windowForm()) {
        if (f.tabOrder < 0)
            continue;
        QWidget* control = controlOf(c, f);
        control->setProperty(kTabOrderProperty, f.tabOrder);
        if (!qobject_cast<QGroupBox*>(control)) // frames keep Qt::NoFocus
            control->setFocusPolicy(f.flags & form::TabStop ? Qt::StrongFocus : Qt::ClickFocus);
        (f.flags & form::InGroup ? group : window).push_back(&f);
    }
    const auto byOrder = [](const ControlForm* a, const ControlForm* b) {
        return a->tabOrder < b->tabOrder;
    };
    std::stable_sort(window.begin(), window.end(), byOrder);
    std::stable_sort(group.begin(), group.end(), byOrder);
    std::vector<QWidget*> chain;
    for (const ControlForm* f : window) {
        chain.push_back(controlOf(c, *f));
        if (chain.back() == c.Group)
            for (const ControlForm* g : group)
                chain.push_back(controlOf(c, *g));
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Draws the keyboard focus so that it shows on the window's fill (focus_ring.h), on every
// control that can take it.
FocusRing* showFocus(const Components& c, QWidget* window) {
    auto* ring = new FocusRing(window);
    for (const ControlForm& f : windowForm())
        if (f.tabOrder >= 0)
            ring->watch(controlOf(c, f), c.canvas);
    return ring;
}

// In a right-to-left language every control stands mirrored in its parent (mirror.h): those of
// the client area about its width, which follows the window's, those of the button bar and
// the command strip about theirs.
void mirrorPlaces(const Components& c, int windowWidth) {
    std::vector<std::pair<QWidget*, QRect>> client, group, strip;
    for (const ControlForm& f : windowForm())
        (f.flags & form::InGroup   ? group
         : f.flags & form::InStrip ? strip
                                   : client)
            .emplace_back(controlOf(c, f), f.bounds);
    new MirroredPlaces(c.Group, std::move(group), c.Group->width());
    new MirroredPlaces(c.barFrame, std::move(strip), c.barFrame->width());
    new MirroredPlaces(c.canvas, std::move(client),
                       std::max(c.canvas->minimumWidth(), windowWidth));
}

} // namespace

Components buildComponents(QWidget* window) {
    Components c;
    window->setObjectName(kMainWindowName);
    QString title =
        QString::fromStdString(messages::format(messages::tr(kWindowCaption), {kVersion}));
    // A title bar reads a title from the side of its first letter, here the Latin "Marbelin":
    // in a right-to-left language the right-to-left mark before it makes it read from the
    // right, as the language's own words in it do.
    if (window->isRightToLeft() && !title.startsWith(kRightToLeftMark))
        title.prepend(kRightToLeftMark);
    window->setWindowTitle(title);
    // The application's icon (setupApplication sets it to the same pictures) where it is set:
    // decoding every size again would only cost start-up time.
    const QIcon applicationIcon = QApplication::windowIcon();
    window->setWindowIcon(applicationIcon.isNull() ? appIcon() : applicationIcon);
    window->setFont(windowFont(kSansSerifFace, 11));
    window->setFocusPolicy(Qt::NoFocus);
    window->move(160, 109);
    window->resize(kClientWidth, kClientHeight);

    c.scroll = new ScrollBox(window);
    c.scroll->setFrameShape(QFrame::NoFrame);
    c.scroll->setFocusPolicy(Qt::NoFocus);
    c.scroll->setWidgetResizable(true);
    c.scroll->setGeometry(window->rect());
    auto* canvas = new Canvas;
    canvas->setObjectName("canvas");
    canvas->setMinimumSize(617, 477); // the right and bottom edges of the farthest controls
    c.scroll->setWidget(canvas);
    c.canvas = canvas;
    const QColor activeCaption = activeCaptionColour(window->palette());

    for (const ControlForm& f : windowForm()) {
        QWidget* parent = f.flags & form::InGroup   ? static_cast<QWidget*>(c.Group)
                          : f.flags & form::InStrip ? static_cast<QWidget*>(c.barFrame)
                                                    : canvas;
        QWidget* control = nullptr;
        std::visit(
            [&](auto member) {
                make(c.*member, parent, f);
                control = c.*member;
            },
            f.slot);
        control->setObjectName(f.name);
        control->setGeometry(f.bounds);
        if (f.font.face)
            control->setFont(windowFont(f.font.face, f.font.pixels, f.font.bold));
        if (f.fill != Fill::Own)
            paint(control, fillColour(f.fill, activeCaption), inkColour(f.ink));
        else if (f.ink != Ink::Own)
            setTextColourOnWindowFill(control, inkColour(f.ink));
        if (f.flags & form::HiddenAtStart)
            control->hide();
    }

    if (window->isRightToLeft())
        mirrorPlaces(c, window->width());

    c.scoreTimer = new QTimer(window);
    c.scoreTimer->setObjectName("Timer1");
    c.scoreTimer->setInterval(1000);
    c.reseedTimer = new QTimer(window);
    c.reseedTimer->setObjectName("Timer2");
    c.reseedTimer->setInterval(20000);

    setTabOrder(c);
    // The direction choice, last in the chain: after the answer box's round, before it again.
    QWidget::setTabOrder(c.openButton, c.Direction);
    showFocus(c, window)->watch(c.Direction, c.canvas);
    // Entering the window gives Ans the focus with its text selected, ready to be typed over.
    c.Ans->setFocus(Qt::OtherFocusReason);
    c.Ans->selectAll();
    return c;
}

} // namespace marbelin
