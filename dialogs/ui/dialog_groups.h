#pragma once

// The program's dialogs come in groups, each in a file of its own
// (dialogs/ui/*_group.cpp). A group registers the dialogs the frame opens by
// name and lists its dialogs with sample content for "tessel-tool dialogshot".

#include <vector>

#include "frame/dialog_samples.h"

namespace tessel {

class DialogRegistry;

// Item editors: aliases, variables, triggers, macros, paths, buttons, speed
// menu, tab words, command lists.
void RegisterEditorDialogs(DialogRegistry& registry);
void AddEditorSamples(std::vector<DialogSample>& samples);

// Colour, font and program preferences.
void RegisterPreferenceDialogs(DialogRegistry& registry);
void AddPreferenceSamples(std::vector<DialogSample>& samples);

// Sounds, status definition, tick timer, folder chooser, import and export.
void RegisterSettingsToolDialogs(DialogRegistry& registry);
void AddSettingsToolSamples(std::vector<DialogSample>& samples);

// Script import, game lists, feedback mail.
void RegisterImportToolDialogs(DialogRegistry& registry);
void AddImportToolSamples(std::vector<DialogSample>& samples);

// Character database, welcome, command editor and command wizard.
void RegisterWizardDialogs(DialogRegistry& registry);
void AddWizardSamples(std::vector<DialogSample>& samples);

// Map preferences and zones.
void RegisterMapDialogs(DialogRegistry& registry);
void AddMapDialogSamples(std::vector<DialogSample>& samples);

// Every dialog of this folder with sample content.
std::vector<DialogSample> DialogsDialogSamples();

}  // namespace tessel
