#pragma once

#include "framework/fields/item.h"

namespace tarvo {

/// The panels of the class library that no screen of ours uses, which an adjustment program adds
/// to its form with `ooKey.AddObject(name, panel)`. Each is made of the ordinary controls; their
/// fields are named after the panel, with a number when it has several: `extra1`, `extra2`.
///
/// dbgetkey, db3getkey  two or three texts captioned "說明"
/// dbfgetkey            two key fields captioned "說明"
/// lbox                 a list whose right click offers the four edit actions
/// getslider            a slider beside the field "目前刻度", which it sets while adding or editing
/// getphoto             a picture file, framed "照片處理", and "修改" (`<name>edit`) to open it for editing
/// pchoice_p            the output choice "輸出方式" with set-up and exit buttons
/// msmail               the fields "收件人" and "主旨" and a button "傳郵件" that hands them to the mail
/// program udfbtn               a button "Command1" that runs the program prg\<name>_click.js
///
/// Nothing for a name that is none of these, in any letter case.
std::optional<Item> libraryPanel(const QString& panel, const QString& name);

} // namespace tarvo
