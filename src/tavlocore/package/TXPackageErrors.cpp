/*
 * Turns a package error code into a TXError whose text is ready to show. templateFor picks an
 * English sentence by code, packageError has it localized, then fills in the subject and, where
 * the sentence has a second slot, the detail. The error keeps its code beside the text, so callers
 * can branch on the code and need not parse the wording. No state is kept between calls.
 */
#include "tavlocore/package/TXPackageErrors.h"

#include "platform/Localization.h"

namespace tavlocore {

namespace {

// The English text is also what localizedString is given to look up, so rewording a sentence here
// changes that key too. The pointers refer to string literals and stay valid for the whole run.
const char* templateFor(TXPackageErrorCode code)
{
    // There is no default case, which lets a compiler warn when a new code has no sentence.
    switch (code) {
    case kTXPackageErrorManifestMissing:
        return "The project “%1” cannot be opened because its table of contents (Manifest.plist) is missing.";
    case kTXPackageErrorManifestDamaged:
        return "The project “%1” cannot be opened because its table of contents is damaged (%2).";
    case kTXPackageErrorManifestUnreadable:
        return "The project “%1” cannot be opened because its table of contents (Manifest.plist) cannot be read (%2).";
    case kTXPackageErrorFileMissing:
        return "The file “%1” of the project is missing.";
    case kTXPackageErrorFileDamaged:
        return "The file “%1” of the project is damaged (%2).";
    case kTXPackageErrorUnsafePath:
        return "The project refers to “%1” outside its own folder; the file was not read.";
    case kTXPackageErrorPasswordRequired:
        return "The project “%1” is password protected. Enter its password to open it.";
    case kTXPackageErrorWrongPassword:
        return "The password for the project “%1” is incorrect.";
    case kTXPackageErrorTampered:
        return "“%1” of the project has been altered outside Tavlo and was refused.";
    case kTXPackageErrorFormatTooNew:
        return "The project “%1” was saved in a newer format (version %2) than this version of Tavlo can read.";
    case kTXPackageErrorWriteFailed:
        return "The project “%1” could not be saved (%2).";
    case kTXPackageErrorReadOnly:
        return "The project “%1” is open read-only and cannot be changed.";
    case kTXPackageErrorNoSuchFile:
        return "The project has no file “%1”.";
    case kTXPackageErrorInvalidName:
        return "“%1” is not a valid name for a file inside a project.";
    case kTXPackageErrorAlreadyExists:
        return "A project cannot be created at “%1” because something already exists there.";
    case kTXPackageErrorArchiveFailed:
        return "An archive of the project “%1” could not be made (%2).";
    case kTXPackageErrorReadFailed:
        return "The file “%1” of the project could not be read (%2).";
    case kTXPackageErrorUnsupportedEncryption:
        return "The project “%1” uses an encryption setting that this version of Tavlo does not support.";
    case kTXPackageErrorLibraryMissing:
        return "The asset library folder of the project “%1” cannot be found.";
    case kTXPackageErrorChangedElsewhere:
        return "The project “%1” was saved by another program since it was opened here. Save your changes under another name to keep both.";
    case kTXPackageErrorPackageMissing:
        return "The project “%1” cannot be found (%2).";
    }
    // Reached only by a value that matches none of the cases, such as an integer cast to the enum.
    return "The project “%1” cannot be used (%2).";
}

} // namespace

TXError packageError(TXPackageErrorCode code, const QString& subject, const QString& detail)
{
    QString text = platform::localizedString(templateFor(code));
    // The localized text decides, not the code. Both values go in through one arg call because
    // chained calls would scan the inserted subject again: a project named "a%2" would then
    // receive the detail inside its own name.
    if (text.contains(QLatin1String("%2")))
        text = text.arg(subject, detail);
    else
        text = text.arg(subject);
    return TXError::make(kTXPackageErrorDomain, code, text);
}

} // namespace tavlocore
