// Colour converted back with BT.709 in limited range, as the writer tags its 4:2:0 streams.
#include "video_reader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <png.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace calyx::test {

namespace {

constexpr int kFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP;

void Check(int code, const std::string& what) {
  if (code < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(code, text, sizeof text);
    throw std::runtime_error(what + ": " + text);
  }
}

Planes CopyPlanes(const AVFrame& frame) {
  Planes planes;
  const int cw = (frame.width + 1) / 2;
  const int ch = (frame.height + 1) / 2;
  const auto copy = [](std::vector<uint8_t>& to, const uint8_t* from, int stride, int w, int h) {
    to.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) std::memcpy(&to[static_cast<std::size_t>(y) * w], from + y * stride, w);
  };
  copy(planes.y, frame.data[0], frame.linesize[0], frame.width, frame.height);
  copy(planes.u, frame.data[1], frame.linesize[1], cw, ch);
  copy(planes.v, frame.data[2], frame.linesize[2], cw, ch);
  return planes;
}

void SetBt709(SwsContext* convert) {
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  sws_setColorspaceDetails(convert, bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
}

}  // namespace

DecodedVideo ReadVideo(const std::string& path) {
  AVFormatContext* format = nullptr;
  Check(avformat_open_input(&format, path.c_str(), nullptr, nullptr), "cannot open " + path);
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> format_owner(
      format, [](AVFormatContext* f) { avformat_close_input(&f); });
  Check(avformat_find_stream_info(format, nullptr), "no stream information in " + path);
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  Check(index, "no video stream in " + path);
  const AVStream* stream = format->streams[index];
  const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
  if (decoder == nullptr) throw std::runtime_error("no decoder for " + path);
  std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> codec(
      avcodec_alloc_context3(decoder), [](AVCodecContext* c) { avcodec_free_context(&c); });
  Check(avcodec_parameters_to_context(codec.get(), stream->codecpar), "bad stream parameters");
  Check(avcodec_open2(codec.get(), decoder, nullptr), "cannot open the decoder");

  DecodedVideo video;
  video.codec = decoder->name;
  video.width = codec->width;
  video.height = codec->height;
  const char* pixels = av_get_pix_fmt_name(codec->pix_fmt);
  video.pixels = pixels != nullptr ? pixels : "";
  std::unique_ptr<SwsContext, void (*)(SwsContext*)> convert(
      sws_getContext(codec->width, codec->height, codec->pix_fmt, codec->width, codec->height, AV_PIX_FMT_BGR24,
                     kFlags | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr),
      sws_freeContext);
  if (convert == nullptr) throw std::runtime_error("cannot convert " + video.pixels);
  if (codec->pix_fmt == AV_PIX_FMT_YUV420P) SetBt709(convert.get());

  std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
  const auto receive = [&] {
    int code;
    while ((code = avcodec_receive_frame(codec.get(), frame.get())) == 0) {
      video.pts_us.push_back(av_rescale_q(frame->best_effort_timestamp, stream->time_base, {1, 1000000}));
      Image& picture = video.frames.emplace_back(frame->width, frame->height);
      const BitmapView view = picture.view();
      uint8_t* rows[1] = {view.data};
      const int stride[1] = {static_cast<int>(view.stride)};
      sws_scale(convert.get(), frame->data, frame->linesize, 0, frame->height, rows, stride);
      if (frame->format == AV_PIX_FMT_YUV420P) video.planes.push_back(CopyPlanes(*frame));
    }
    if (code != AVERROR(EAGAIN) && code != AVERROR_EOF) Check(code, "cannot decode " + path);
  };
  while (av_read_frame(format, packet.get()) >= 0) {
    if (packet->stream_index == index) {
      Check(avcodec_send_packet(codec.get(), packet.get()), "cannot decode " + path);
      receive();
    }
    av_packet_unref(packet.get());
  }
  Check(avcodec_send_packet(codec.get(), nullptr), "cannot decode " + path);
  receive();
  return video;
}

Planes ToYuv420(BitmapView frame) {
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> yuv(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
  yuv->format = AV_PIX_FMT_YUV420P;
  yuv->width = frame.width;
  yuv->height = frame.height;
  Check(av_frame_get_buffer(yuv.get(), 0), "no memory");
  std::unique_ptr<SwsContext, void (*)(SwsContext*)> convert(
      sws_getContext(frame.width, frame.height, AV_PIX_FMT_BGR24, frame.width, frame.height, AV_PIX_FMT_YUV420P,
                     kFlags, nullptr, nullptr, nullptr),
      sws_freeContext);
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  sws_setColorspaceDetails(convert.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
  const uint8_t* rows[1] = {frame.data};
  const int stride[1] = {static_cast<int>(frame.stride)};
  sws_scale(convert.get(), rows, stride, 0, frame.height, yuv->data, yuv->linesize);
  return CopyPlanes(*yuv);
}

double Psnr(const Planes& a, const Planes& b) {
  double squares = 0;
  std::size_t count = 0;
  for (const auto& [x, y] : {std::pair{&a.y, &b.y}, std::pair{&a.u, &b.u}, std::pair{&a.v, &b.v}}) {
    if (x->size() != y->size()) return 0;
    for (std::size_t i = 0; i < x->size(); ++i) {
      const double d = static_cast<double>((*x)[i]) - static_cast<double>((*y)[i]);
      squares += d * d;
    }
    count += x->size();
  }
  return squares == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 * static_cast<double>(count) / squares);
}

Image ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
  png.format = PNG_FORMAT_BGR;
  Image picture(static_cast<int32_t>(png.width), static_cast<int32_t>(png.height));
  const BitmapView view = picture.view();
  if (!png_image_finish_read(&png, nullptr, view.data, static_cast<png_int_32>(view.stride), nullptr)) return {};
  return picture;
}

}  // namespace calyx::test
