#pragma once
// Registers the conversation screen's components with the template component registry: the
// screen ("UI_SpeakToPlay"), the reply choice panel, the bubbles and the notification banner. The
// app and the tests call it before the first template is loaded; running it twice does nothing
// more.
void RegisterConversationComponents();
