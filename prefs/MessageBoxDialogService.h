// Modal message dialogs shown with the toolkit's message box.
#pragma once

#include "MessageDialogService.h"

class MessageBoxDialogService final : public MessageDialogService {
public:
    Button ShowModal(const Request& request) override;
};
