#include "core/splash_form.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/widget_messages.h"

#include <QApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char *argv[])
{
#ifdef __GLIBC__
    // Blocks from 128 KiB up (results read at sign-in, scratch images) always get pages of
    // their own, which go back to the system when freed. Left to itself, the allocator raises
    // that size to the largest block freed so far and then keeps such blocks in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    QApplication app(argc, argv);
    // Message boxes and dialogs without a design font get the proportional gothic too.
    QFont font = QApplication::font();
    font.setFamilies(platform::fontFamilies(QStringLiteral("ＭＳ Ｐゴシック")));
    QApplication::setFont(font);

    platform::FormManager forms;
    platform::WidgetMessages messages;
    forms.show<SplashForm>();
    return app.exec();
}
