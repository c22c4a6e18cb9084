// The factory and class information that the module's factory hands to hosts, and the effect's class ID.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

using FactoryInfo = Steinberg::PFactoryInfo;
using ClassInfo = Steinberg::PClassInfo2;
using WideClassInfo = Steinberg::PClassInfoW;

// Module-wide records: zero at load, each filled once by the first factory request.
extern FactoryInfo gFactoryInfo;
extern ClassInfo gClassInfo;

// The 16 bytes under which hosts ask for the effect, in the byte order the platform's interface IDs use.
extern const Steinberg::TUID kQimClassId;

// Fills gFactoryInfo: vendor, web address, e-mail, Unicode flag.
void InitFactoryInfo();
// Fills gClassInfo for the one audio-effect class with the given class ID.
void InitClassInfo(const Steinberg::TUID classId);
// Fills `wide` from gClassInfo, widening its texts to 16-bit characters.
void WidenClassInfo(WideClassInfo& wide);
