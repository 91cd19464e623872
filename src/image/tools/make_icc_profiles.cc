// Writes the two ICC profiles the program ships with into the folder given
// on the command line:
//   sRGB.icm       the standard sRGB profile, as Little CMS builds it
//   OKC711P2.ICM   our default CMYK output profile: a plain separation of
//                  sRGB colours into C, M, Y with grey replaced by black as
//                  the colour darkens (GCR), as CLUTs in both directions.
// The printer has no black toner; black is folded back into C, M and Y
// before printing, so the black generation only shapes the profile, while
// the folded result is exactly 1 - sRGB. Kept out of the library glob on
// purpose (its file name does not end in .cpp): it is a build tool.
#include <lcms2.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Converters {
  cmsHTRANSFORM labToRgb = nullptr;
  cmsHTRANSFORM rgbToLab = nullptr;
};

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Black grows with the darkness of the grey part, at most 90 %, so that the
// darkest colours stay rich.
void SeparateRgb(const double rgb[3], double cmyk[4]) {
  const double c = 1 - rgb[0], m = 1 - rgb[1], y = 1 - rgb[2];
  const double grey = std::min({c, m, y});
  const double share = Clamp01((grey - 0.25) / 0.75);
  const double k = 0.9 * grey * share;
  cmyk[0] = Clamp01((c - k) / (1 - k));
  cmyk[1] = Clamp01((m - k) / (1 - k));
  cmyk[2] = Clamp01((y - k) / (1 - k));
  cmyk[3] = k;
}

// The profile is version 2: its black is the darkest colour it makes, so
// that perceptual conversions from sRGB keep black black (a version 4
// profile would be given the fixed perceptual black point, and black
// point compensation would lighten solid black). Its tables therefore take
// Lab in the version 2 encoding.

// Lab to CMYK.
cmsInt32Number SampleLabToCmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  const auto* conv = static_cast<const Converters*>(cargo);
  cmsCIELab lab;
  cmsLabEncoded2FloatV2(&lab, in);
  double rgb[3];
  cmsDoTransform(conv->labToRgb, &lab, rgb, 1);
  for (double& v : rgb) v = Clamp01(v); // outside sRGB: the nearest edge
  double cmyk[4];
  SeparateRgb(rgb, cmyk);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<cmsUInt16Number>(cmyk[i] * 65535.0 + 0.5);
  return TRUE;
}

// CMYK to Lab: the exact inverse of the separation.
cmsInt32Number SampleCmykToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  const auto* conv = static_cast<const Converters*>(cargo);
  const double k = in[3] / 65535.0;
  double rgb[3];
  for (int i = 0; i < 3; ++i) rgb[i] = (1 - in[i] / 65535.0) * (1 - k);
  cmsCIELab lab;
  cmsDoTransform(conv->rgbToLab, rgb, &lab, 1);
  cmsFloat2LabEncodedV2(out, &lab);
  return TRUE;
}

bool WriteClutTag(cmsHPROFILE profile, cmsTagSignature tag, cmsUInt32Number grid, cmsUInt32Number in,
                  cmsUInt32Number out, cmsSAMPLER16 sampler, Converters& conv) {
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, in, out);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, grid, in, out, nullptr);
  bool ok = lut && clut && cmsStageSampleCLut16bit(clut, sampler, &conv, 0) &&
            cmsPipelineInsertStage(lut, cmsAT_END, clut);
  if (!ok && clut) cmsStageFree(clut);
  ok = ok && cmsWriteTag(profile, tag, lut);
  if (lut) cmsPipelineFree(lut);
  return ok;
}

bool WriteText(cmsHPROFILE profile, cmsTagSignature tag, const char* text) {
  cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
  const bool ok = mlu && cmsMLUsetASCII(mlu, "en", "US", text) && cmsWriteTag(profile, tag, mlu);
  if (mlu) cmsMLUfree(mlu);
  return ok;
}

bool WriteCmykProfile(const std::string& file, Converters& conv) {
  cmsHPROFILE p = cmsCreateProfilePlaceholder(nullptr);
  if (!p) return false;
  cmsSetProfileVersion(p, 2.1);
  cmsSetDeviceClass(p, cmsSigOutputClass);
  cmsSetColorSpace(p, cmsSigCmykData);
  cmsSetPCS(p, cmsSigLabData);
  cmsSetHeaderRenderingIntent(p, INTENT_PERCEPTUAL);
  bool ok = WriteText(p, cmsSigProfileDescriptionTag, "Quillmere Pro default CMYK (sRGB separation with GCR)") &&
            WriteText(p, cmsSigCopyrightTag, "No copyright, use freely") &&
            cmsWriteTag(p, cmsSigMediaWhitePointTag, cmsD50_XYZ()) &&
            WriteClutTag(p, cmsSigBToA0Tag, 33, 3, 4, SampleLabToCmyk, conv) &&
            WriteClutTag(p, cmsSigAToB0Tag, 11, 4, 3, SampleCmykToLab, conv) &&
            cmsLinkTag(p, cmsSigBToA1Tag, cmsSigBToA0Tag) && cmsLinkTag(p, cmsSigAToB1Tag, cmsSigAToB0Tag);
  ok = ok && cmsSaveProfileToFile(p, file.c_str());
  cmsCloseProfile(p);
  return ok;
}

bool WriteSrgbProfile(const std::string& file) {
  cmsHPROFILE p = cmsCreate_sRGBProfile();
  const bool ok = p && cmsSaveProfileToFile(p, file.c_str());
  if (p) cmsCloseProfile(p);
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  Converters conv;
  conv.labToRgb = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                     cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
  conv.rgbToLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                     cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
  bool ok = conv.labToRgb && conv.rgbToLab && WriteSrgbProfile((folder / "sRGB.icm").string()) &&
            WriteCmykProfile((folder / "OKC711P2.ICM").string(), conv);
  if (conv.labToRgb) cmsDeleteTransform(conv.labToRgb);
  if (conv.rgbToLab) cmsDeleteTransform(conv.rgbToLab);
  cmsCloseProfile(lab);
  cmsCloseProfile(srgb);
  if (!ok) {
    std::fprintf(stderr, "could not write the ICC profiles into %s\n", folder.string().c_str());
    return 1;
  }
  return 0;
}
