/*
 * Asks for a user and password until logIn accepts them or the user gives up. The rule enter
 * stores the rights before it closes the form with a value, and getpass turns the presence of that
 * value into its answer.
 */
#include "shell/login.h"

#include "framework/fields/screen.h"

#include <QTime>

namespace tarvo {
namespace {

const TextField edition{"version", 30};
const TextField user{"logno", 30};
const TextField password{"password", 30};

// A Refusal skips both setRights and close, so the form stays open for another try, with the focus
// back on the user field.
void enter(Entry& e)
{
    try {
        e.ws().setRights(logIn(e.db(), e[user], e[password]));
        e.close(true);
    } catch (const Refusal& refusal) {
        e.ws().boxes().show(refusal.box);
        e.focus(user);
    }
}

} // namespace

bool getpass(Workstation& ws)
{
    // The date loses its dashes, so 2024-03-05 reads 20240305; the time is that of opening and
    // does not advance.
    const QString caption =
        QString("系統登入處理          [%1-%2]#%3 # %4")
            .arg(ws.today().toIso().remove(u'-'), QTime::currentTime().toString("HH:mm:ss"),
                 Desktop::machineName(), Desktop::userName());
    const Rule abandon = [](Entry& e) { e.close(); };
    // Each picture does what the button beside it says.
    const Item form = Form{
        SideBySide{
            pictureButton("tarvo", 80, enter).named("qventer4").tip("進入系統"),
            Form{
                text("版    本", edition).initially(ws.settings().title("_xversion")).readOnly(),
                text("使用識別碼", user),
                text("使用者密碼", password).password(),
            },
        },
        Strip{pictureButton("stop", 32, abandon).named("qvstop2").tip("放棄登入"), spacer(),
              button("進入系統", enter).icon("key"), button("放棄登入", abandon).icon("close").cancels()},
    };
    return ask(ws, {.name = "getpass",
                    .caption = caption,
                    .form = form,
                    .isAdjustable = false,
                    .takesFormColour = false})
        .has_value();
}

} // namespace tarvo
