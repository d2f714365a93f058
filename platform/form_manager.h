#pragma once

#include "platform/twips.h"

#include <QDialog>
#include <QWidget>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

class QKeyEvent;

// The screens' lifecycle: forms are loaded, shown as the working screen, offered every key
// pressed on them and unloaded, one manager for the whole program.
namespace platform {

class FormManager;

// What the form manager calls on every form, full screen or dialog.
class FormLifecycle {
public:
    virtual ~FormLifecycle() = default;

protected:
    // Once, when the form is loaded; its controls exist already.
    virtual void onLoad() {}
    // Each time the form becomes the active screen, also when a modal dialog it opened closes.
    virtual void onActivate() {}
    // Once, when the form is unloaded, before it goes.
    virtual void onUnload() {}
    // Every key pressed on the form, before the control that has the focus sees it; also
    // when no control has the focus. Returns whether the form has used the key.
    virtual bool formKey(QKeyEvent *) { return false; }

private:
    virtual QWidget *formWidget() = 0;
    friend class FormManager;
};

// A full-screen form of the design screen. Controls are placed with placeTwips() and
// setDesignFont() and laid out again whenever the screen's scale changes.
class Form : public QWidget, public FormLifecycle {
    Q_OBJECT
public:
    Form();
    // A form whose controls may reach past the design screen to the screen's left and right
    // edges (twips from scale().screenLeftTwips() to screenRightTwips()); the rest of its
    // design keeps its place. Set before the form is loaded.
    void spanScreenWidth() { m_spansScreenWidth = true; }
    bool spansScreenWidth() const { return m_spansScreenWidth; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *formWidget() override { return this; }
    bool m_spansScreenWidth = false;
};

// A modal dialog form of a design size in twips, opened with FormManager::showModal().
class DialogForm : public QDialog, public FormLifecycle {
    Q_OBJECT
public:
    DialogForm(int widthTwips, int heightTwips);
    QSize designSize() const { return m_designSize; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *formWidget() override { return this; }
    QSize m_designSize;
};

class Stage;

// Gives the screens their lifecycle. Exactly one form is the working screen: it is shown
// centred at the screen's scale on one full-screen stage window whose margins take the
// form's background colour. One instance lives as long as the program (or a test) and is
// reached through forms(). Each form class has at most one loaded instance, so a form is
// found by its class.
// Keys pressed on the working screen, or on the modal dialog open over it, go to the form's
// formKey() first; Enter then presses a focused button, as Space does. Before a label or
// button paints, its caption is fitted (fitCaption).
class FormManager : public QObject {
    Q_OBJECT
public:
    FormManager();
    ~FormManager() override;
    static FormManager *instance();

    // Creates and loads the form unless it is loaded already. Returns nullptr when it
    // unloaded itself while loading.
    template <class F, class... Args> F *load(Args &&...args)
    {
        if (F *loaded = find<F>()) return loaded;
        adopt(new F(std::forward<Args>(args)...));
        return find<F>();
    }
    template <class F> F *find() const
    {
        for (const Entry &entry : m_loaded)
            if (typeid(*entry.form) == typeid(F)) return static_cast<F *>(entry.form);
        return nullptr;
    }
    // Loads when needed, then makes the form the working screen and activates it, unless
    // it was the working screen already. A form that shows itself while loading is
    // activated when its load has finished.
    template <class F, class... Args> F *show(Args &&...args)
    {
        if (F *form = load<F>(std::forward<Args>(args)...)) show(form);
        return find<F>();
    }
    void show(Form *form);
    // Gets a form built ahead of time ready to show: placed at the screen's scale, its
    // controls polished, their fonts loaded and the glyphs of their texts drawn once. It
    // stays unloaded; its load runs when it is shown.
    void prepare(Form *form) const;
    // Loads and shows a form built (and perhaps prepared) ahead of time, as show<F>() does;
    // when a form of its class is loaded already, that one is shown and the built one goes.
    template <class F> F *show(std::unique_ptr<F> built)
    {
        if (!find<F>()) adopt(built.release());
        if (F *form = find<F>()) show(form);
        return find<F>();
    }
    // Unloading the working screen brings back the form shown before it, activated.
    template <class F> void unload()
    {
        if (F *form = find<F>()) unload(form);
    }
    void unload(FormLifecycle *form);
    // Every loaded form, the most recently loaded first.
    void unloadAll();
    // Loads the dialog, runs it modal over the working screen, unloads it when it closes and
    // activates the working screen again.
    template <class D, class... Args> void showModal(Args &&...args)
    {
        runModal(new D(std::forward<Args>(args)...));
    }

    bool isLoaded(const FormLifecycle *form) const;
    Form *current() const { return m_shown.empty() ? nullptr : m_shown.back(); }
    QWidget *stage() const;
    const TwipsScale &scale() const { return m_scale; }

signals:
    // After the form's activate handler has run.
    void activated(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        FormLifecycle *form;
        bool loading;
        bool activationPending;
    };

    void adopt(FormLifecycle *form);
    void runModal(DialogForm *dialog);
    void activate(FormLifecycle *form);
    void present();
    void stageResized();
    QRect formArea(const QWidget *form) const;
    Entry *entryOf(const FormLifecycle *form);
    bool offerKey(QObject *receiver, QKeyEvent *key);
    bool isFormWindow(const QWidget *window) const;

    std::vector<Entry> m_loaded;           // in load order
    std::vector<Form *> m_shown;           // back to front; the last one is the working screen
    std::vector<DialogForm *> m_modal;     // the open modal dialogs, the innermost last
    const QEvent *m_declinedKey = nullptr; // the key press its form has just declined
    Stage *m_stage;
    TwipsScale m_scale;
    bool m_unloadingAll = false;

    friend class Stage;
};

// The program's form manager; one must exist.
FormManager &forms();

} // namespace platform
