#include "ui/ConversationScreen.h"

#include "entity/EntityType.h"
#include "entity/Thing.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"

#include <string>

void openConversationPanel(Thing& person, int)
{
    Dialog* d = getDialog("conversation");
    if (!d) return;
    openDialog("conversation");
    if (DialogCell* picture = d->findCell("header_img", 0)) picture->icon = typeIcon(int(person.typeId()));
    if (DialogCell* name = d->findCell("label", 0)) name->setText(typeName(int(person.typeId())));
    if (DialogCell* text = d->findCell("text", 0)) text->setText("");
    // No answers until the person's script gives them.
    for (int i = 1; i <= 6; ++i)
        if (DialogCell* option = d->findCell("opt" + std::to_string(i), 0)) {
            option->type = cellLabel;
            option->setBackground();
            option->setText("");
            option->limit = 0;
        }
}

void showConversationText(const std::optional<std::string>& text)
{
    if (!text) return;
    if (Dialog* d = getDialog("conversation"))
        if (DialogCell* cell = d->findCell("text", 0)) cell->setText(*text);
}
