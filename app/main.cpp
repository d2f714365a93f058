#include "core/splash_form.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/widget_messages.h"

#include <QApplication>

int main(int argc, char *argv[])
{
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
